#!/usr/bin/env bash
# Memória residente do serviço de referência pronto para atender: a primeira partida (que
# importa o catálogo) contra a segunda (que o acha em disco), na mesma pasta. Cada rodada usa
# uma pasta nova; o resumo dá a mediana da razão primeira/segunda, com a faixa.
#
# Uso: bench/carga_servidor_memoria.sh            (RODADAS=5)
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RODADAS="${RODADAS:-5}"
SERVIDOR="$RAIZ/build/release/bin/servidor-referencia"

cmake --preset release >/dev/null
cmake --build --preset release --target servidor-referencia >/dev/null

PASTA="$(mktemp -d)"
PID=""
encerrar() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null
  rm -rf "$PASTA"
}
trap encerrar EXIT

# Parte o serviço, espera a linha "porta: N" e imprime o VmRSS (KiB) de quando ficou pronto.
residente_pronto() { # pasta de dados
  # Sem o arquivo da partida anterior: o redirecionamento do processo em segundo plano só o
  # esvazia depois, e a espera abaixo leria a porta velha.
  rm -f "$PASTA/porta"
  "$SERVIDOR" --dados "$1" --porta 0 --sem-log >"$PASTA/porta" 2>"$PASTA/log" &
  PID=$!
  until grep -q '^porta: ' "$PASTA/porta" 2>/dev/null; do
    kill -0 "$PID" 2>/dev/null || { cat "$PASTA/log" >&2; exit 1; }
    sleep 0.05
  done
  awk '/^VmRSS:/ { print $2 }' "/proc/$PID/status"
  kill "$PID"
  wait "$PID" 2>/dev/null || true
  PID=""
}

echo "Residente com o serviço pronto (KiB): primeira partida (importa) | segunda (catálogo em disco)"
: >"$PASTA/razoes"
for r in $(seq 1 "$RODADAS"); do
  dados="$PASTA/dados-$r"
  primeira="$(residente_pronto "$dados")"
  segunda="$(residente_pronto "$dados")"
  echo "rodada $r: $primeira | $segunda | razão $(awk -v a="$primeira" -v b="$segunda" 'BEGIN { printf "%.3f", a / b }')"
  awk -v a="$primeira" -v b="$segunda" 'BEGIN { print a / b }' >>"$PASTA/razoes"
  rm -rf "$dados"
done
sort -g "$PASTA/razoes" | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
  printf "\nrazão primeira/segunda: %.3f (%.3f–%.3f, %d rodadas; meta ≤ 1,10)\n", m, v[1], v[NR], NR }'
