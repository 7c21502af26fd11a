#!/usr/bin/env bash
# Installs every Debian package ZAV needs to build, test and run. Idempotent:
# when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # build
  g++ cmake ninja-build pkg-config git
  # libraries
  qt6-base-dev libqscintilla2-qt6-dev libsqlite3-dev nlohmann-json3-dev
  libssl-dev libcurl4-openssl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # display and fonts for the offscreen / Xvfb runs
  xvfb xauth fonts-wqy-microhei imagemagick
  # Arduino toolchain for the compile checks
  arduino-builder arduino-core-avr gcc-avr avr-libc
  # data generators (font conversion, pinyin table)
  python3 python3-fonttools unicode-data
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: all packages present"
fi
