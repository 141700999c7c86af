#!/usr/bin/env bash
# Compila e abre o Velquin Consulta contra o serviço de referência local (dados públicos do SINAPI).
# Funciona de qualquer pasta; o perfil de demonstração fica em perfil-demo/ do projeto, nunca no
# perfil real do usuário.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$RAIZ"
"$RAIZ/scripts/instalar-dependencias.sh"
# shellcheck source=scripts/perfil-demonstracao.sh
source "$RAIZ/scripts/perfil-demonstracao.sh"
cmake --preset release -DVELQUIN_TESTES=OFF -DVELQUIN_BENCH=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target VelquinConsulta servidor-referencia

BIN="$RAIZ/build/release/bin"
DEMO="$RAIZ/perfil-demo"
DADOS="$DEMO/servidor"
mkdir -p "$DADOS"

# Conta de demonstração com senha nova a cada execução (só na memória deste script e na tela).
EMAIL="demo@velquin.local"
SENHA="$(velquin_criar_conta "$BIN/servidor-referencia" "$DADOS" "$EMAIL")"

# O serviço escolhe uma porta livre e a anuncia na linha "porta: N".
SAIDA="$DEMO/servidor-saida.txt"
: >"$SAIDA"
"$BIN/servidor-referencia" --dados "$DADOS" --porta 0 --endereco 127.0.0.1 \
  >"$SAIDA" 2>"$DEMO/servidor.log" &
PID_SERVIDOR=$!
parar_servidor() {
  if kill -0 "$PID_SERVIDOR" 2>/dev/null; then
    kill "$PID_SERVIDOR" 2>/dev/null || true
    wait "$PID_SERVIDOR" 2>/dev/null || true
  fi
}
trap parar_servidor EXIT

if ! PORTA="$(velquin_esperar_porta "$SAIDA" "$PID_SERVIDOR" 60)"; then
  echo "O serviço de referência não anunciou a porta; veja $DEMO/servidor.log" >&2
  exit 1
fi

# Perfil próprio: o programa lê $XDG_DATA_HOME/VelquinConsulta/VelquinConsulta.cfg.
export XDG_DATA_HOME="$DEMO/dados"
velquin_escrever_perfil "$XDG_DATA_HOME/VelquinConsulta/VelquinConsulta.cfg" "$PORTA" \
  "$DADOS/certificados/ca.pem"

echo "Serviço de referência em https://127.0.0.1:$PORTA (log: $DEMO/servidor.log)"
echo "E-mail: $EMAIL"
echo "Senha:  $SENHA"

"$BIN/VelquinConsulta" || true
