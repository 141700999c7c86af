# A conferência dos #include das camadas (cmake/conferir_camada.cmake) contra pastas de mentira:
# o que ela recusa, com que texto, e o que deixa passar.
add_test(NAME camadas_conferencia_test
  COMMAND ${CMAKE_COMMAND} -DCONFERIR=${CMAKE_SOURCE_DIR}/cmake/conferir_camada.cmake
    -DTEMPORARIA=${CMAKE_CURRENT_BINARY_DIR}/camadas_conferencia
    -P ${CMAKE_CURRENT_SOURCE_DIR}/camadas/conferencia_teste.cmake)
velquin_rotular_teste(camadas_conferencia_test camadas)
