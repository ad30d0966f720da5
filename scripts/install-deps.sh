#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need.
# Does nothing when they are all present already.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libxerces-c-dev
  libnetcdf-dev libnetcdf-cxx-legacy-dev netcdf-bin
  clang libclang-rt-14-dev
  qt6-base-dev qt6-serialport-dev libgl-dev fonts-liberation
  poppler-utils parallel
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
