# Instalação e pacotes .deb: o programa (componente "programa") e o serviço de referência
# (componente "servidor", pacote próprio com unidade systemd).
include(GNUInstallDirs)

# O programa procura o logo e a pasta "languages" na própria pasta: fica tudo junto em
# lib/velquin-consulta, com um atalho em bin.
set(VELQUIN_PASTA_PROGRAMA ${CMAKE_INSTALL_LIBDIR}/velquin-consulta)
install(TARGETS VelquinConsulta RUNTIME DESTINATION ${VELQUIN_PASTA_PROGRAMA} COMPONENT programa)
install(FILES ${CMAKE_SOURCE_DIR}/resources/logo-velquin.png
        DESTINATION ${VELQUIN_PASTA_PROGRAMA} COMPONENT programa)
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/languages
        DESTINATION ${VELQUIN_PASTA_PROGRAMA} COMPONENT programa OPTIONAL)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  execute_process(COMMAND \${CMAKE_COMMAND} -E create_symlink
    ../${VELQUIN_PASTA_PROGRAMA}/VelquinConsulta
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velquin-consulta\")
" COMPONENT programa)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velquin-consulta.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programa)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/br.com.velquin.Consulta.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programa)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icones/velquin-consulta.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programa)
foreach(TAM 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icones/velquin-consulta-${TAM}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${TAM}x${TAM}/apps
          RENAME velquin-consulta.png COMPONENT programa)
endforeach()

# Captura de tela da janela principal (gerada por scripts/gerar-captura.sh sob Xvfb); a
# metainfo aponta a cópia publicada no site, que é este mesmo arquivo.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/capturas/janela-principal.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velquin-consulta/capturas COMPONENT programa)

if(TARGET servidor-referencia)
  install(TARGETS servidor-referencia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT servidor)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/velquin-servidor-referencia.service
          DESTINATION lib/systemd/system COMPONENT servidor)
  # O binário instalado não enxerga a árvore de fontes: tabelas e figuras vão para share e a
  # unidade systemd as passa por --fonte e --figuras.
  set(VELQUIN_PASTA_SERVIDOR ${CMAKE_INSTALL_DATADIR}/velquin-servidor-referencia)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/tools/servidor-referencia/dados/
          DESTINATION ${VELQUIN_PASTA_SERVIDOR}/dados COMPONENT servidor
          FILES_MATCHING PATTERN "*.csv.gz")
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/tools/servidor-referencia/figuras/
          DESTINATION ${VELQUIN_PASTA_SERVIDOR}/figuras COMPONENT servidor
          FILES_MATCHING PATTERN "*.jpg")
endif()

set(CPACK_PACKAGE_NAME "velquin-consulta")
set(CPACK_PACKAGE_VENDOR "Velquin")
set(CPACK_PACKAGE_CONTACT "Velquin <suporte@velquin.com.br>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Consulta de preços SINAPI pelo serviço Velquin")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programa)
if(TARGET servidor-referencia)
  list(APPEND CPACK_COMPONENTS_ALL servidor)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PROGRAMA_PACKAGE_NAME "velquin-consulta")
set(CPACK_DEBIAN_PROGRAMA_PACKAGE_SECTION "misc")
# As bibliotecas (Qt, SQLite, OpenSSL, zlib) vêm do dpkg-shlibdeps; o plugin xcb está em
# libqt6gui6. O libcurl e o libxlsxwriter são carregados no primeiro uso, fora do alcance do
# dpkg-shlibdeps: vão nomeados. O catálogo pt_BR do Qt vai junto na pasta "languages"; as ACs do
# sistema servem à origem pública; xdg-open abre as páginas no navegador.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAMA_PACKAGE_DEPENDS
  "ca-certificates, libcurl4 (>= 7.88.1), libxlsxwriter4 (>= 1.1.4)")
set(CPACK_DEBIAN_PROGRAMA_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_SERVIDOR_PACKAGE_NAME "velquin-servidor-referencia")
set(CPACK_DEBIAN_SERVIDOR_PACKAGE_SECTION "misc")
set(CPACK_COMPONENT_PROGRAMA_DESCRIPTION "Velquin Consulta: consulta de preços SINAPI")
set(CPACK_COMPONENT_SERVIDOR_DESCRIPTION "Serviço de referência local do Velquin Consulta")
include(CPack)
