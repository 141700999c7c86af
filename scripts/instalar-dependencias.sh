#!/usr/bin/env bash
# Instala os pacotes Debian 12 de que a compilação, os testes, os benchmarks e a execução precisam.
# Idempotente: sem nada a instalar, não diz nada.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-translations-l10n
  libcurl4-openssl-dev nlohmann-json3-dev libsqlitecpp-dev libsqlite3-dev sqlite3
  libcpp-httplib-dev libssl-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick fonts-dejavu-core
  xdg-utils ca-certificates desktop-file-utils appstream
  clang libclang-rt-14-dev clang-format clang-tidy
  libboost-dev libxlsxwriter-dev python3-openpyxl libreoffice-calc-nogui poppler-utils
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltando+=("$p")
  fi
done
[ ${#faltando[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltando[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
