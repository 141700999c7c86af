#!/usr/bin/env bash
# Compila e abre o Velquin Consulta.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$RAIZ"
"$RAIZ/scripts/instalar-dependencias.sh"
cmake --preset release -DVELQUIN_TESTES=OFF -DVELQUIN_BENCH=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target VelquinConsulta
exec "$RAIZ/build/release/bin/VelquinConsulta"
