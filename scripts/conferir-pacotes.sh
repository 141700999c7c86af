#!/usr/bin/env bash
# Confere o conteúdo (dpkg-deb -c) e os campos de controle dos dois .deb.
# Uso: scripts/conferir-pacotes.sh PROGRAMA.deb SERVIDOR.deb
set -euo pipefail
DEB_PROGRAMA="$1"
DEB_SERVIDOR="$2"
falhas=0

conferir_arquivos() {
  local deb="$1"
  shift
  local lista
  lista="$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')"
  for caminho in "$@"; do
    if ! grep -qxF -- "$caminho" <<<"$lista"; then
      echo "FALHA: $(basename "$deb") não contém $caminho" >&2
      falhas=$((falhas + 1))
    fi
  done
}

conferir_campo() {
  local deb="$1" campo="$2" esperado="$3"
  local valor
  valor="$(dpkg-deb -f "$deb" "$campo")"
  if ! grep -qE -- "$esperado" <<<"$valor"; then
    echo "FALHA: campo $campo de $(basename "$deb") ('$valor') sem '$esperado'" >&2
    falhas=$((falhas + 1))
  fi
}

# O executável, o logo e "languages" ficam juntos: o programa os procura na própria pasta.
PASTA="$(dpkg-deb -c "$DEB_PROGRAMA" | awk '{print $6}' | sed -n 's|^\./\(.*\)/VelquinConsulta$|/\1|p')"
if [ -z "$PASTA" ]; then
  echo "FALHA: executável VelquinConsulta ausente do pacote" >&2
  exit 1
fi
conferir_arquivos "$DEB_PROGRAMA" \
  "$PASTA/VelquinConsulta" \
  "$PASTA/logo-velquin.png" \
  "$PASTA/languages/qtbase_pt_BR.qm" \
  /usr/bin/velquin-consulta \
  /usr/share/applications/velquin-consulta.desktop \
  /usr/share/metainfo/br.com.velquin.Consulta.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/velquin-consulta.svg \
  /usr/share/icons/hicolor/48x48/apps/velquin-consulta.png \
  /usr/share/icons/hicolor/256x256/apps/velquin-consulta.png \
  /usr/share/velquin-consulta/capturas/janela-principal.png
# O atalho em /usr/bin aponta o executável de verdade.
alvo="$(dpkg-deb -c "$DEB_PROGRAMA" | awk '$6 == "./usr/bin/velquin-consulta" {print $8}')"
if [ "$(realpath -m "/usr/bin/$alvo")" != "$PASTA/VelquinConsulta" ]; then
  echo "FALHA: /usr/bin/velquin-consulta aponta '$alvo'" >&2
  falhas=$((falhas + 1))
fi

conferir_arquivos "$DEB_SERVIDOR" \
  /usr/bin/servidor-referencia \
  /usr/lib/systemd/system/velquin-servidor-referencia.service \
  /usr/share/velquin-servidor-referencia/dados/precos.csv.gz \
  /usr/share/velquin-servidor-referencia/dados/textos.csv.gz \
  /usr/share/velquin-servidor-referencia/dados/composicao_itens.csv.gz

# Dependências vindas do dpkg-shlibdeps (bibliotecas ligadas de fato).
conferir_campo "$DEB_PROGRAMA" Package '^velquin-consulta$'
conferir_campo "$DEB_PROGRAMA" Depends 'libqt6widgets6'
conferir_campo "$DEB_PROGRAMA" Depends 'libcurl4'
conferir_campo "$DEB_PROGRAMA" Depends 'libsqlite3-0'
conferir_campo "$DEB_PROGRAMA" Depends 'ca-certificates'
conferir_campo "$DEB_SERVIDOR" Package '^velquin-servidor-referencia$'
conferir_campo "$DEB_SERVIDOR" Depends 'libssl3'
conferir_campo "$DEB_SERVIDOR" Depends 'libsqlite3-0'

# O programa não leva nada do serviço, nem o contrário.
if dpkg-deb -c "$DEB_PROGRAMA" | grep -q 'servidor-referencia'; then
  echo "FALHA: o pacote do programa leva arquivos do serviço" >&2
  falhas=$((falhas + 1))
fi

# A unidade escuta só no loopback.
unidade="$(dpkg-deb --fsys-tarfile "$DEB_SERVIDOR" |
  tar -xO ./usr/lib/systemd/system/velquin-servidor-referencia.service)"
if ! grep -q -- '--endereco 127.0.0.1' <<<"$unidade"; then
  echo "FALHA: a unidade systemd não fixa o endereço 127.0.0.1" >&2
  falhas=$((falhas + 1))
fi
if ! grep -q '^LimitNOFILE=' <<<"$unidade"; then
  echo "FALHA: a unidade systemd não fixa o limite de arquivos (LimitNOFILE)" >&2
  falhas=$((falhas + 1))
fi

# Entrada de menu e metainfo válidas, quando as ferramentas estão na máquina.
TMPX="$(mktemp -d)"
trap 'rm -rf "$TMPX"' EXIT
dpkg-deb -x "$DEB_PROGRAMA" "$TMPX"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$TMPX/usr/share/applications/velquin-consulta.desktop" ||
    falhas=$((falhas + 1))
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$TMPX/usr/share/metainfo/br.com.velquin.Consulta.metainfo.xml" >/dev/null ||
    falhas=$((falhas + 1))
fi
grep -qx 'Categories=Office;Finance;' "$TMPX/usr/share/applications/velquin-consulta.desktop" || {
  echo "FALHA: categoria Office ausente da entrada de menu" >&2
  falhas=$((falhas + 1))
}

if [ "$falhas" -ne 0 ]; then
  echo "Conteúdo dos pacotes: $falhas falha(s)" >&2
  exit 1
fi
echo "Conteúdo dos pacotes: ok"
