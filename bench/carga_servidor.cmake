# Carga do serviço de referência: executável próprio (não é Google Benchmark).
if(TARGET velquin_servidor_referencia)
  add_executable(carga_servidor ${CMAKE_CURRENT_LIST_DIR}/carga_servidor.cpp)
  target_link_libraries(carga_servidor PRIVATE velquin_servidor_referencia PkgConfig::HTTPLIB)
endif()

# O benchmark das rotas do serviço (servidor_busca_bench.cpp, do laço de bench/CMakeLists.txt).
if(TARGET velquin_servidor_referencia AND TARGET servidor_busca_bench)
  target_link_libraries(servidor_busca_bench PRIVATE velquin_servidor_referencia)
endif()

# Gerador de carga num processo à parte (sem a biblioteca do serviço): a CPU medida é só a de
# quem atende. Ver bench/carga_servidor_nginx.sh.
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
add_executable(carga_servidor_gerador ${CMAKE_CURRENT_LIST_DIR}/carga_servidor_gerador.cpp)
target_link_libraries(carga_servidor_gerador PRIVATE OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
