# Confere os #include "pasta/arquivo.h" (ou <pasta/arquivo.h>) dos fontes de uma camada (cmake -P, chamado pelo passo
# que velquin_conferir_camadas põe em cada biblioteca). Entradas: RAIZ (src/), PASTA (a camada),
# PERMITIDAS (as camadas que ela alcança, separadas por vírgula), CAMADAS (todas), MARCA (o
# arquivo escrito quando tudo confere). Um #include de outra camada que não está entre as
# permitidas é um erro: arquivo:linha, a camada proibida e as que a pasta pode usar.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" PERMITIDAS "${PERMITIDAS}")
string(REPLACE "," ";" CAMADAS "${CAMADAS}")
file(GLOB FONTES ${RAIZ}/${PASTA}/*.cpp ${RAIZ}/${PASTA}/*.h)
list(SORT FONTES)
set(ERROS 0)
if(PERMITIDAS)
  string(REPLACE ";" ", " USA_TEXTO "${PERMITIDAS}")
else()
  set(USA_TEXTO "nenhuma")
endif()
foreach(FONTE ${FONTES})
  # Com aspas ou com <>: src/ está no caminho de busca, e as duas formas chegam à pasta.
  file(STRINGS ${FONTE} INCLUSOES REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(INCLUSAO ${INCLUSOES})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" CAMINHO
      "${INCLUSAO}")
    # "../service/x.h" a partir de src/orcamento chega a service/x.h.
    string(REGEX REPLACE "^(\\.\\./)+" "" CAMINHO "${CAMINHO}")
    get_filename_component(DONA "${CAMINHO}" DIRECTORY)
    if(DONA STREQUAL "" OR DONA STREQUAL PASTA OR NOT DONA IN_LIST CAMADAS
       OR DONA IN_LIST PERMITIDAS)
      continue()
    endif()
    # A linha só é procurada quando há erro: o arquivo inteiro, contadas as quebras antes dela.
    file(READ ${FONTE} TEXTO)
    string(FIND "${TEXTO}" "${INCLUSAO}" POSICAO)
    string(SUBSTRING "${TEXTO}" 0 ${POSICAO} ANTES)
    string(REGEX MATCHALL "\n" QUEBRAS "${ANTES}")
    list(LENGTH QUEBRAS LINHA)
    math(EXPR LINHA "${LINHA} + 1")
    file(RELATIVE_PATH RELATIVO ${RAIZ}/.. ${FONTE})
    message(NOTICE "${RELATIVO}:${LINHA}: erro: a camada ${PASTA} não pode incluir "
      "\"${CAMINHO}\" (camada ${DONA}); ${PASTA} usa: ${USA_TEXTO}")
    math(EXPR ERROS "${ERROS} + 1")
  endforeach()
endforeach()
if(ERROS GREATER 0)
  message(FATAL_ERROR "${ERROS} #include fora das camadas que ${PASTA} pode usar "
    "(o grafo está em src/CMakeLists.txt)")
endif()
file(WRITE ${MARCA} "${PASTA}\n")
