#!/usr/bin/env bash
# Sets up a fresh machine, builds ZAV and starts the editor on the shipped
# lib.db. Extra arguments go to zav.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target zav
exec build/zav "$@"
