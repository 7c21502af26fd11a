#!/usr/bin/env bash
# Installs every Debian package ZAV needs to build, test and run. Idempotent:
# when everything is present it only checks and returns.
#
#   bash scripts/install-deps.sh               build, test and run
#   bash scripts/install-deps.sh --generators  also what regenerating the
#                                              committed font and pinyin table
#                                              takes (tools/, font/README.md)
set -euo pipefail

PACKAGES=(
  # build
  g++ cmake ninja-build pkg-config git
  # libraries
  qt6-base-dev libqscintilla2-qt6-dev libsqlite3-dev nlohmann-json3-dev
  libssl-dev libcurl4-openssl-dev
  # the web service: HTTP server, password hashing, PostgreSQL client and
  # server (the server for the tests' throw-away cluster), load generator
  libcpp-httplib-dev libsodium-dev libpq-dev postgresql wrk
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # Chinese glyphs for the editor, Qt's own dialog texts in Chinese, and a
  # virtual display to run it headless
  fonts-wqy-microhei qt6-translations-l10n xvfb xauth
  # Arduino toolchain for the compile checks
  arduino-builder arduino-core-avr gcc-avr avr-libc
)
GENERATOR_PACKAGES=(
  # font/font_1.ttf from its web font; the pinyin table from Unihan
  python3 python3-fonttools unicode-data
)

for arg in "$@"; do
  case "$arg" in
    --generators) PACKAGES+=("${GENERATOR_PACKAGES[@]}") ;;
    *) echo "install-deps: unknown argument $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  SUDO=()
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo > /dev/null; then
      echo "install-deps: not root and no sudo; install as root: ${missing[*]}" >&2
      exit 1
    fi
    SUDO=(sudo)
  fi
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: all packages present"
fi
