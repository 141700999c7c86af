# O documento do orçamento precisa do QtGui (velquin_documento) e lê o PDF com o poppler-utils.
foreach(T documento_diagramacao_test documento_pdf_test documento_proprios_test)
  if(TARGET ${T})
    target_link_libraries(${T} PRIVATE velquin_documento)
  endif()
endforeach()
