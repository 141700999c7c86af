# Carga do serviço de referência: executável próprio (não é Google Benchmark).
if(TARGET velquin_servidor_referencia)
  add_executable(carga_servidor ${CMAKE_CURRENT_LIST_DIR}/carga_servidor.cpp)
  target_link_libraries(carga_servidor PRIVATE velquin_servidor_referencia PkgConfig::HTTPLIB)
endif()
