#!/usr/bin/env bash
# Installs, from Debian packages, everything the project needs to build and test.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  libicu-dev icu-devtools
  libxerces-c-dev
  zlib1g-dev libminizip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-utils
  libproj-dev proj-bin proj-data
  libgeos-dev geos-bin
  postgresql-15 libpq-dev
  gdal-bin unzip
  fonts-dejavu-core fonts-liberation fontconfig
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
