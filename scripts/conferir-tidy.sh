#!/usr/bin/env bash
# Roda o clang-tidy (.clang-tidy na raiz: bugprone-* e performance-*) nos arquivos C++ que mudaram
# de BASE até HEAD; qualquer aviso é falha. Um cabeçalho mudado é conferido pelo seu .cpp (o de
# mesmo nome na mesma pasta) ou, sem par, pelo primeiro fonte que o inclui; os avisos de
# cabeçalhos saem só dos mudados.
# Uso: scripts/conferir-tidy.sh [BASE] [PASTA_DO_BUILD]   (BASE: HEAD~1, o pai de um commit ou,
# num merge, o ramo em que se mesclou; PASTA_DO_BUILD: build/debug, com compile_commands.json)
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RAIZ"
BASE="${1:-HEAD~1}"
BUILD="${2:-$RAIZ/build/debug}"
TIDY="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$TIDY" ]; then
  echo "clang-tidy não encontrado (scripts/instalar-dependencias.sh o instala)" >&2
  exit 1
fi
if [ ! -f "$BUILD/compile_commands.json" ]; then
  echo "falta $BUILD/compile_commands.json: compile antes (./testar.sh)" >&2
  exit 1
fi
if ! git rev-parse -q --verify "$BASE^{commit}" >/dev/null; then
  if [ "$(git rev-parse --is-shallow-repository)" = "true" ]; then
    echo "clang-tidy: clone raso, $BASE não está nele (git fetch --unshallow)" >&2
    exit 1
  fi
  echo "clang-tidy: $BASE não existe (primeiro commit); nada a conferir"
  exit 0
fi

mapfile -t mudados < <(git diff --name-only --diff-filter=d "$BASE" HEAD -- '*.cpp' '*.h')
if [ ${#mudados[@]} -eq 0 ]; then
  echo "clang-tidy: nenhum C++ mudou desde $BASE"
  exit 0
fi

# As unidades de compilação que o build conhece; o resto (fuzz, só com clang) fica de fora.
mapfile -t conhecidas < <(/usr/bin/python3 -c '
import json, sys
for e in json.load(open(sys.argv[1])):
    print(e["file"])' "$BUILD/compile_commands.json" | sort -u)

unidades=()
cabecalhos=()
conhecida() { printf '%s\n' "${conhecidas[@]}" | grep -qxF "$1"; }
for arq in "${mudados[@]}"; do
  if [[ "$arq" == *.h ]]; then
    cabecalhos+=("$(printf '%s' "$arq" | sed 's/[.[\*^$+?(){}|]/\\&/g')")
    par="$RAIZ/${arq%.h}.cpp"
    if ! conhecida "$par"; then
      par="$(printf '%s\0' "${conhecidas[@]}" |
        xargs -0 grep -lE "#include \"([^\"]*/)?$(basename "$arq")\"" 2>/dev/null | head -1 || true)"
    fi
    if [ -n "$par" ]; then unidades+=("$par"); fi
  elif conhecida "$RAIZ/$arq"; then
    unidades+=("$RAIZ/$arq")
  fi
done
mapfile -t unidades < <(printf '%s\n' "${unidades[@]}" | sort -u | sed '/^$/d')
if [ ${#unidades[@]} -eq 0 ]; then
  echo "clang-tidy: ${#mudados[@]} arquivo(s) C++ mudaram, nenhum compilado neste build"
  exit 0
fi

# Só os cabeçalhos mudados dão avisos; um filtro que nada casa cala os demais.
filtro="^$"
if [ ${#cabecalhos[@]} -gt 0 ]; then
  filtro="/($(IFS='|'; echo "${cabecalhos[*]}"))\$"
fi

echo "clang-tidy em ${#unidades[@]} arquivo(s) mudado(s) desde $BASE"
saida="$(mktemp)"
trap 'rm -f "$saida"' EXIT
status=0
printf '%s\0' "${unidades[@]}" |
  xargs -0 -n 1 -P "$(nproc)" "$TIDY" -p "$BUILD" --quiet --header-filter="$filtro" \
    >"$saida" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -qE ': (warning|error):' "$saida"; then
  grep -vE '^[0-9]+ (warnings?|errors?) generated\.$' "$saida" >&2 || true
  echo "clang-tidy: avisos nos arquivos mudados (corrija, ou desligue o ruído em .clang-tidy)" >&2
  exit 1
fi
echo "clang-tidy: nenhum aviso"
