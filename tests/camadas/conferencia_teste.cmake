# Roda a conferência de uma camada "orcamento" (usa domain e exportacao) sobre fontes escritos
# aqui, caso a caso, e compara o resultado e as mensagens com o esperado.
cmake_minimum_required(VERSION 3.25)

set(FALHAS 0)

# conferir(NOME TEXTO_DO_FONTE PASSA [MENSAGEM...]): as mensagens devem aparecer na saída.
function(conferir NOME TEXTO PASSA)
  set(RAIZ ${TEMPORARIA}/${NOME}/src)
  file(REMOVE_RECURSE ${TEMPORARIA}/${NOME})
  file(WRITE ${RAIZ}/orcamento/arquivo.cpp "${TEXTO}")
  set(MARCA ${TEMPORARIA}/${NOME}/conferida)
  execute_process(COMMAND ${CMAKE_COMMAND} -DRAIZ=${RAIZ} -DPASTA=orcamento
    -DPERMITIDAS=domain,exportacao -DCAMADAS=domain,service,cache,exportacao,orcamento,ui/comum
    -DMARCA=${MARCA} -P ${CONFERIR}
    RESULT_VARIABLE RC OUTPUT_VARIABLE SAIDA ERROR_VARIABLE SAIDA)
  set(ERRO "")
  if(PASSA AND (NOT RC EQUAL 0 OR NOT EXISTS ${MARCA}))
    set(ERRO "devia passar e falhou")
  elseif(NOT PASSA AND (RC EQUAL 0 OR EXISTS ${MARCA}))
    set(ERRO "devia falhar e passou")
  endif()
  foreach(ESPERADA ${ARGN})
    string(FIND "${SAIDA}" "${ESPERADA}" ACHOU)
    if(ACHOU EQUAL -1)
      set(ERRO "${ERRO} sem a mensagem \"${ESPERADA}\"")
    endif()
  endforeach()
  if(ERRO)
    message(NOTICE "FALHOU ${NOME}: ${ERRO}\n${SAIDA}")
    math(EXPR F "${FALHAS} + 1")
    set(FALHAS ${F} PARENT_SCOPE)
  endif()
endfunction()

conferir(permitidas "#include \"orcamento/arquivo.h\"\n#include \"domain/json.h\"\n#include \"exportacao/x.h\"\n#include <QString>\n#include \"ui_janela.h\"\n#include <nlohmann/json.hpp>\n" TRUE)
conferir(servico_com_aspas "#include \"domain/json.h\"\n\n#include \"service/api_cliente.h\"\n" FALSE
  "src/orcamento/arquivo.cpp:3: erro: a camada orcamento não pode incluir \"service/api_cliente.h\" (camada service); orcamento usa: domain, exportacao"
  "1 #include fora das camadas que orcamento pode usar")
conferir(cache_com_angulos "#include <cache/cache_consultas.h>\n" FALSE
  "src/orcamento/arquivo.cpp:1: erro: a camada orcamento não pode incluir \"cache/cache_consultas.h\" (camada cache)")
conferir(caminho_relativo "  #  include \"../ui/comum/caixa_mensagem.h\"\n" FALSE
  "src/orcamento/arquivo.cpp:1: erro: a camada orcamento não pode incluir \"ui/comum/caixa_mensagem.h\" (camada ui/comum)")
conferir(todas_contadas "#include \"service/a.h\"\n#include \"cache/b.h\"\n" FALSE
  "arquivo.cpp:1:" "arquivo.cpp:2:" "2 #include fora das camadas")

if(FALHAS GREATER 0)
  message(FATAL_ERROR "${FALHAS} caso(s) da conferência das camadas falharam")
endif()
message(STATUS "conferência das camadas: todos os casos passaram")
