#!/usr/bin/env bash
# Compila e roda todos os testes (janelas em modo offscreen).
# Uso: ./testar.sh [preset] [rapido]
#   preset: debug (o padrão), asan, ou tsan (só o serviço de referência, sob ThreadSanitizer)
#   rapido: deixa de fora os testes de rótulo "lento" (fuzz, falhas no fio, carga, soak e os
#           mais demorados do serviço; a lista está em tests/rotulos.cmake)
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$RAIZ"
"$RAIZ/scripts/instalar-dependencias.sh"

PRESET=debug
FILTRO=()
for argumento in "$@"; do
  case "$argumento" in
    rapido) FILTRO=(-LE lento) ;;
    *) PRESET="$argumento" ;;
  esac
done
EXTRA=()
if [ "${VELQUIN_WERROR:-}" = "1" ]; then EXTRA+=(-DVELQUIN_WERROR=ON); fi
cmake --preset "$PRESET" "${EXTRA[@]}" >/dev/null
cmake --build --preset "$PRESET" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
ctest --preset "$PRESET" --output-on-failure -j"$(nproc)" "${FILTRO[@]}"
