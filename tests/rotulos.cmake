# Ritmo dos testes: cada teste leva o rótulo da pasta e "rapido" ou "lento". "./testar.sh rapido"
# roda só os rápidos (o ciclo curto de quem desenvolve); "./testar.sh" e o CI rodam todos.
# Lento é o que passa de uns 6 s sozinho, ou espera tempos-limite, carga ou outro build.
set(VELQUIN_TESTES_LENTOS
  fuzz_curto                    # compila os alvos de fuzz com clang num build próprio
  transporte_falhas_test        # falhas no fio: tempos-limite e gotas de verdade
  soak_servidor_test            # soak do serviço de referência num processo próprio
  servidor_ataques_test         # carga e ataques contra o serviço de referência
  servidor_autenticacao_test    # corridas de login e bloqueios do serviço
  servidor_busca_indice_test    # a busca contra a varredura em milhares de consultas
  servidor_transporte_test      # tempos-limite e conexões lentas do serviço
)

# Põe em NOME o rótulo PASTA e o do ritmo; chamada onde o teste é registrado.
function(velquin_rotular_teste NOME PASTA)
  if(NOME IN_LIST VELQUIN_TESTES_LENTOS)
    set(RITMO lento)
  else()
    set(RITMO rapido)
  endif()
  set_property(TEST ${NOME} PROPERTY LABELS ${PASTA} ${RITMO})
endfunction()
