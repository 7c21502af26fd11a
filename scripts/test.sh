#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test, with
# compiler warnings as errors (the presets "default" and "asan" of
# CMakePresets.json are the same two builds):
#   1. the full build (Qt editor included) and all its tests;
#   2. everything again under ASan + UBSan, the Qt tests included (offscreen).
# JOBS (default: all cores) and the two build folders (ZAV_BUILD_DIR, default
# build; ZAV_ASAN_BUILD_DIR, default build-asan) may be set from outside.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}
BUILD_DIR=${ZAV_BUILD_DIR:-build}
ASAN_BUILD_DIR=${ZAV_ASAN_BUILD_DIR:-build-asan}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_WERROR=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS" --timeout 600)

cmake -S . -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAV_BENCH=OFF -DZAV_SANITIZE=ON -DZAV_WERROR=ON
cmake --build "$ASAN_BUILD_DIR" -j "$JOBS"
# Leaks of the system libraries Qt loads (fontconfig, the offscreen platform)
# are listed in tests/lsan.supp; ZAV's own are reported.
(cd "$ASAN_BUILD_DIR" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$JOBS" --timeout 600)
