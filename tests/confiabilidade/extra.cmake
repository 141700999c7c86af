# O teste de segredos ponta a ponta precisa do serviço de referência (tools/servidor-referencia).
if(TARGET tst_segredos_ponta_a_ponta AND TARGET velquin_servidor_referencia_apoio)
  target_link_libraries(tst_segredos_ponta_a_ponta PRIVATE velquin_servidor_referencia_apoio)
  target_compile_definitions(tst_segredos_ponta_a_ponta PRIVATE VELQUIN_COM_SERVICO_REFERENCIA)
endif()
