# O teste de segredos ponta a ponta precisa do serviço de referência (tools/servidor-referencia).
if(TARGET tst_segredos_ponta_a_ponta AND TARGET velquin_servidor_referencia_apoio)
  target_link_libraries(tst_segredos_ponta_a_ponta PRIVATE velquin_servidor_referencia_apoio)
  target_compile_definitions(tst_segredos_ponta_a_ponta PRIVATE VELQUIN_COM_SERVICO_REFERENCIA)
endif()

# O soak roda o executável do serviço de referência num processo próprio (RSS medido de fora).
if(TARGET soak_servidor_test AND TARGET servidor-referencia)
  target_compile_definitions(soak_servidor_test PRIVATE
    VELQUIN_BINARIO_SERVIDOR="$<TARGET_FILE:servidor-referencia>")
  add_dependencies(soak_servidor_test servidor-referencia)
  set_tests_properties(soak_servidor_test PROPERTIES TIMEOUT 900)
endif()
