#!/usr/bin/env bash
# Compila os alvos de fuzz com clang (libFuzzer + ASan + UBSan) num build próprio e roda cada
# um por SEGUNDOS segundos a partir do corpus semente (uma cópia: o corpus comitado não muda).
# Uso: fuzz/rodar.sh [PASTA_DO_BUILD] [SEGUNDOS] [ALVO...]   (VELQUIN_FUZZ_SEMENTE=0: semente nova;
# VELQUIN_FUZZ_TAREFAS=N: compiladores em paralelo, 4 por padrão)
# Sem clang, avisa e sai com 0. Achados ficam em PASTA_DO_BUILD/achados.
set -euo pipefail
FUZZ="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="${1:-$FUZZ/../build/fuzz}"
SEGUNDOS="${2:-10}"
shift 2 2>/dev/null || shift $# 2>/dev/null || true
ALVOS=("$@")
[ ${#ALVOS[@]} -eq 0 ] && ALVOS=(ini leitores_json regras_resposta formatos arquivo_orcamento colagem)

CC="${CC:-clang}"
CXX="${CXX:-clang++}"
if ! command -v "$CXX" >/dev/null 2>&1 || ! "$CXX" --version 2>/dev/null | grep -qi clang; then
  echo "fuzz: clang ausente; alvos não compilados"
  exit 0
fi

CC="$CC" CXX="$CXX" cmake -S "$FUZZ" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Roda de dentro do ctest, ao lado dos outros testes: poucos compiladores ao mesmo tempo.
TAREFAS="${VELQUIN_FUZZ_TAREFAS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
cmake --build "$BUILD" -j"$TAREFAS" >/dev/null

mkdir -p "$BUILD/achados"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
falhas=0
for alvo in "${ALVOS[@]}"; do
  trabalho="$BUILD/corpus-$alvo"
  rm -rf "$trabalho" && mkdir -p "$trabalho"
  cp "$FUZZ/corpus/$alvo"/* "$trabalho"/
  # HOME temporário: o alvo de regras lê o arquivo de configurações do "usuário".
  casa="$(mktemp -d)"
  # Semente fixa por padrão: a execução curta do CI repete a mesma sequência de mutações.
  if HOME="$casa" XDG_DATA_HOME="$casa/dados" "$BUILD/fuzz_$alvo" -max_total_time="$SEGUNDOS" \
      -seed="${VELQUIN_FUZZ_SEMENTE:-1}" \
      -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$BUILD/achados/$alvo-" \
      -print_final_stats=1 "$trabalho" >"$BUILD/$alvo.log" 2>&1; then
    execucoes=$(grep -E '^stat::number_of_executed_units' "$BUILD/$alvo.log" | awk '{print $2}')
    echo "fuzz_$alvo: ${execucoes:-?} execuções em ${SEGUNDOS}s, nenhum achado"
  else
    echo "fuzz_$alvo: FALHOU (veja $BUILD/$alvo.log e $BUILD/achados)"
    tail -40 "$BUILD/$alvo.log"
    falhas=$((falhas + 1))
  fi
  rm -rf "$casa"
done
[ "$falhas" -eq 0 ]
