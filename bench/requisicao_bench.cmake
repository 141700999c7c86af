# O piso da requisição fala com o libcurl direto.
if(TARGET requisicao_bench)
  target_link_libraries(requisicao_bench PRIVATE CURL::libcurl)
endif()
