# O orçamento ponta a ponta usa o serviço de referência real (tools/servidor-referencia).
if(TARGET tst_orcamento_ponta_a_ponta AND TARGET velquin_servidor_referencia_apoio)
  target_link_libraries(tst_orcamento_ponta_a_ponta PRIVATE velquin_servidor_referencia_apoio)
  target_compile_definitions(tst_orcamento_ponta_a_ponta PRIVATE VELQUIN_COM_SERVICO_REFERENCIA)
endif()
if(TARGET tst_curva_abc_ponta_a_ponta AND TARGET velquin_servidor_referencia_apoio)
  target_link_libraries(tst_curva_abc_ponta_a_ponta PRIVATE velquin_servidor_referencia_apoio)
  target_compile_definitions(tst_curva_abc_ponta_a_ponta PRIVATE VELQUIN_COM_SERVICO_REFERENCIA)
endif()
