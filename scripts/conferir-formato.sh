#!/usr/bin/env bash
# Confere que todo C++ versionado segue o .clang-format; lista os arquivos fora do estilo.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RAIZ"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format não encontrado" >&2
  exit 1
fi
fora=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 |
  grep -oE '^[^:]+\.(cpp|h):' | sort -u || true)
if [ -n "$fora" ]; then
  echo "Arquivos fora do estilo (rode clang-format -i):" >&2
  echo "$fora" >&2
  exit 1
fi
