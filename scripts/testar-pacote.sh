#!/usr/bin/env bash
# Constrói os pacotes .deb, confere o conteúdo e as dependências, instala-os nesta máquina
# (dpkg -i + apt-get -f install) e abre o programa instalado sob Xvfb contra o serviço de
# referência instalado, até a janela de acesso aparecer; então entra com uma conta de teste e
# espera a janela principal. Precisa de root (ou sudo). Remove os pacotes ao terminar.
#
# Uso: scripts/testar-pacote.sh [--captura ARQUIVO.png]   (a captura é da janela principal)
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RAIZ"

CAPTURA=""
if [ "${1:-}" = "--captura" ]; then CAPTURA="$(realpath -m "$2")"; fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PRAZO=90 # segundos para cada janela aparecer

"$RAIZ/scripts/instalar-dependencias.sh"
# shellcheck source=scripts/perfil-demonstracao.sh
source "$RAIZ/scripts/perfil-demonstracao.sh"

echo "== Pacotes .deb =="
BUILD="$RAIZ/build/pacote"
cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVELQUIN_TESTES=OFF -DVELQUIN_BENCH=OFF -DVELQUIN_WERROR="${VELQUIN_WERROR:-OFF}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target VelquinConsulta servidor-referencia
rm -f "$BUILD"/*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
DEB_PROGRAMA="$(ls "$BUILD"/velquin-consulta_*.deb)"
DEB_SERVIDOR="$(ls "$BUILD"/velquin-servidor-referencia_*.deb)"

"$RAIZ/scripts/conferir-pacotes.sh" "$DEB_PROGRAMA" "$DEB_SERVIDOR"

echo "== Instalação =="
TMP="$(mktemp -d)"
PIDS=()
encerrar() {
  for pid in "${PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  $SUDO dpkg -r velquin-consulta velquin-servidor-referencia >/dev/null 2>&1 || true
  rm -rf "$TMP"
}
trap encerrar EXIT

export DEBIAN_FRONTEND=noninteractive
$SUDO dpkg -i "$DEB_PROGRAMA" "$DEB_SERVIDOR" || true
$SUDO apt-get -f install -y -qq >/dev/null
for p in velquin-consulta velquin-servidor-referencia; do
  dpkg-query -W -f='${Status}\n' "$p" | grep -q "install ok installed" || {
    echo "Pacote $p não ficou instalado" >&2
    exit 1
  }
done

echo "== Programa instalado sob Xvfb =="
# O serviço instalado, direto (sem systemd), com as tabelas que o próprio pacote trouxe.
DADOS="$TMP/servidor"
COMPARTILHADO=/usr/share/velquin-servidor-referencia
EMAIL="pacote@velquin.local"
SENHA="$(velquin_criar_conta /usr/bin/servidor-referencia "$DADOS" "$EMAIL")"
/usr/bin/servidor-referencia --dados "$DADOS" --porta 0 --endereco 127.0.0.1 --sem-log \
  --fonte "$COMPARTILHADO/dados" --figuras "$COMPARTILHADO/figuras" \
  >"$TMP/servidor-saida.txt" 2>"$TMP/servidor.log" &
PIDS+=($!)

export HOME="$TMP/casa" XDG_DATA_HOME="$TMP/dados" XDG_CONFIG_HOME="$TMP/config"
export XDG_RUNTIME_DIR="$TMP/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME/VelquinConsulta" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$TMP/display" 2>"$TMP/xvfb.log" &
PIDS+=($!)
for _ in $(seq 1 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$TMP/display")"
export QT_QPA_PLATFORM=xcb

if ! PORTA="$(velquin_esperar_porta "$TMP/servidor-saida.txt" "${PIDS[0]}" "$PRAZO")"; then
  echo "O serviço instalado não anunciou a porta; log:" >&2
  cat "$TMP/servidor.log" >&2
  exit 1
fi
velquin_escrever_perfil "$XDG_DATA_HOME/VelquinConsulta/VelquinConsulta.cfg" "$PORTA" \
  "$DADOS/certificados/ca.pem"

/usr/bin/velquin-consulta >"$TMP/programa.log" 2>&1 &
PID_PROGRAMA=$!
PIDS+=($PID_PROGRAMA)

esperar_janela() {
  local titulo="$1" wid
  if ! wid="$(timeout "$PRAZO" xdotool search --sync --onlyvisible --name "$titulo" | head -n 1)" ||
    [ -z "$wid" ]; then
    echo "A janela '$titulo' não apareceu em ${PRAZO}s; saída do programa:" >&2
    cat "$TMP/programa.log" >&2
    exit 1
  fi
  echo "$wid"
}

LOGIN="$(esperar_janela '^Velquin \| Acesso$')"
echo "Janela de acesso visível (id $LOGIN)"
xdotool windowfocus --sync "$LOGIN"
xdotool type --delay 20 "$EMAIL"
xdotool key Tab
xdotool type --delay 20 "$SENHA"
xdotool key Return
PRINCIPAL="$(esperar_janela '^Velquin Consulta$')"
echo "Janela principal visível (id $PRINCIPAL)"

if [ -n "$CAPTURA" ]; then
  # Uma pesquisa pelo teclado (Ctrl+F, texto, Enter) e a captura só da janela.
  sleep 2
  xdotool windowfocus --sync "$PRINCIPAL"
  xdotool key ctrl+f
  xdotool type --delay 20 "cimento"
  xdotool key Return
  sleep 3
  import -window "$PRINCIPAL" "$CAPTURA"
  echo "Captura gravada em $CAPTURA"
fi

kill "$PID_PROGRAMA"
wait "$PID_PROGRAMA" 2>/dev/null || true
echo "Pacote instalado e programa aberto: ok"
