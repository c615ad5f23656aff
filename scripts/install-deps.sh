#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libpq-dev libcpp-httplib-dev libcurl4-openssl-dev libnotify-dev
  fonts-dejavu-core libgeoip-dev geoip-database
)
if [ "${1:-}" = "--test" ]; then
  packages+=(clang libclang-rt-14-dev clang-format python3 xvfb postgresql chromium dbus-daemon)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
