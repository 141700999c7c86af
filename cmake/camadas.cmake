# Camadas de src/: uma biblioteca estática por pasta, que liga só as camadas que pode usar.
# O grafo é escrito uma vez, nas chamadas de velquin_camada em src/CMakeLists.txt: dele saem as
# ligações e a conferência dos #include. Uma pasta pode incluir o que é dela e o que está nas
# camadas que ela usa, direta ou indiretamente; um #include "pasta/arquivo.h" de outra camada
# faz a compilação da biblioteca falhar, com o arquivo, a linha e a camada proibida.

set(VELQUIN_CONFERIR_CAMADA ${CMAKE_CURRENT_LIST_DIR}/conferir_camada.cmake)

# Nome da biblioteca de uma pasta: "ui/main" → velquin_ui_main.
function(velquin_alvo_camada PASTA SAIDA)
  string(REPLACE "/" "_" NOME "${PASTA}")
  set(${SAIDA} velquin_${NOME} PARENT_SCOPE)
endfunction()

# velquin_camada(PASTA [USA camada...] [FONTES arquivo...] [SEM nome...]): a biblioteca da
# pasta, com os fontes dela (*.cpp, *.h, *.ui) menos os nomes de SEM, e as camadas que ela usa
# ligadas como PUBLIC.
function(velquin_camada PASTA)
  cmake_parse_arguments(C "" "" "USA;FONTES;SEM" ${ARGN})
  velquin_alvo_camada(${PASTA} ALVO)
  # Glob por pasta: arquivo novo entra sem editar este arquivo.
  file(GLOB FONTES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${PASTA}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${PASTA}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/${PASTA}/*.ui)
  foreach(NOME ${C_SEM})
    list(REMOVE_ITEM FONTES ${CMAKE_CURRENT_SOURCE_DIR}/${PASTA}/${NOME})
  endforeach()
  add_library(${ALVO} STATIC ${FONTES} ${C_FONTES})
  target_include_directories(${ALVO} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(USADA ${C_USA})
    velquin_alvo_camada(${USADA} ALVO_USADA)
    target_link_libraries(${ALVO} PUBLIC ${ALVO_USADA})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VELQUIN_CAMADAS ${PASTA})
  set_property(GLOBAL PROPERTY VELQUIN_CAMADA_USA_${ALVO} ${C_USA})
  set_property(GLOBAL PROPERTY VELQUIN_CAMADA_FONTES_${ALVO} ${FONTES})
endfunction()

# As camadas que PASTA alcança pelo grafo (sem ela mesma).
function(velquin_alcance_camada PASTA SAIDA)
  set(ALCANCE)
  set(PENDENTES ${PASTA})
  while(PENDENTES)
    list(POP_FRONT PENDENTES ATUAL)
    velquin_alvo_camada(${ATUAL} ALVO)
    get_property(USA GLOBAL PROPERTY VELQUIN_CAMADA_USA_${ALVO})
    foreach(U ${USA})
      if(NOT U IN_LIST ALCANCE AND NOT U STREQUAL PASTA)
        list(APPEND ALCANCE ${U})
        list(APPEND PENDENTES ${U})
      endif()
    endforeach()
  endwhile()
  set(${SAIDA} ${ALCANCE} PARENT_SCOPE)
endfunction()

# Depois de todas as camadas declaradas: cada biblioteca ganha o passo que confere os #include
# dos seus fontes, feito antes de compilá-los (a saída do passo é fonte da biblioteca).
function(velquin_conferir_camadas)
  get_property(CAMADAS GLOBAL PROPERTY VELQUIN_CAMADAS)
  foreach(PASTA ${CAMADAS})
    velquin_alvo_camada(${PASTA} ALVO)
    velquin_alcance_camada(${PASTA} PERMITIDAS)
    get_property(FONTES GLOBAL PROPERTY VELQUIN_CAMADA_FONTES_${ALVO})
    set(MARCA ${CMAKE_CURRENT_BINARY_DIR}/camadas/${ALVO}.conferida)
    string(REPLACE ";" "," PERMITIDAS_TEXTO "${PERMITIDAS}")
    string(REPLACE ";" "," CAMADAS_TEXTO "${CAMADAS}")
    add_custom_command(OUTPUT ${MARCA}
      COMMAND ${CMAKE_COMMAND} -DRAIZ=${CMAKE_CURRENT_SOURCE_DIR} -DPASTA=${PASTA}
        -DPERMITIDAS=${PERMITIDAS_TEXTO} -DCAMADAS=${CAMADAS_TEXTO} -DMARCA=${MARCA}
        -P ${VELQUIN_CONFERIR_CAMADA}
      DEPENDS ${FONTES} ${VELQUIN_CONFERIR_CAMADA}
      COMMENT "Conferindo os #include da camada ${PASTA}"
      VERBATIM)
    target_sources(${ALVO} PRIVATE ${MARCA})
  endforeach()
endfunction()

# As bibliotecas das camadas que um fonte de fora de src/ (teste, bancada) inclui, direto ou
# pelos cabeçalhos de apoio que ele inclui de "RAIZ_APOIO" (tests/): o teste liga o que usa.
function(velquin_camadas_incluidas FONTE RAIZ_APOIO SAIDA)
  get_property(CAMADAS GLOBAL PROPERTY VELQUIN_CAMADAS)
  set(ALVOS)
  set(VISTOS)
  set(PENDENTES ${FONTE})
  while(PENDENTES)
    list(POP_FRONT PENDENTES ATUAL)
    list(APPEND VISTOS ${ATUAL})
    get_filename_component(PASTA_ATUAL ${ATUAL} DIRECTORY)
    file(STRINGS ${ATUAL} INCLUSOES REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(INCLUSAO ${INCLUSOES})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" CAMINHO "${INCLUSAO}")
      get_filename_component(DONA "${CAMINHO}" DIRECTORY)
      if(DONA IN_LIST CAMADAS)
        velquin_alvo_camada(${DONA} ALVO)
        list(APPEND ALVOS ${ALVO})
      endif()
      foreach(APOIO ${RAIZ_APOIO}/${CAMINHO} ${PASTA_ATUAL}/${CAMINHO})
        if(EXISTS ${APOIO} AND NOT IS_DIRECTORY ${APOIO} AND NOT APOIO IN_LIST VISTOS)
          list(APPEND PENDENTES ${APOIO})
          list(APPEND VISTOS ${APOIO})
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES ALVOS)
  set(${SAIDA} ${ALVOS} PARENT_SCOPE)
endfunction()
