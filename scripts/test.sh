#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test, with
# compiler warnings as errors (the presets "default" and "asan" of
# CMakePresets.json are the same two builds):
#   1. the full build (Qt editor included) and all its tests;
#   2. everything again under ASan + UBSan, the Qt tests included (offscreen).
# A throw-away PostgreSQL cluster (scripts/pg-cluster.sh: an ordinary user, a
# private port and socket folder) serves the PostgreSQL half of the web
# service's tests in both runs and is stopped at the end; when it cannot be
# started the run fails.
# JOBS (default: all cores) and the two build folders (ZAV_BUILD_DIR, default
# build; ZAV_ASAN_BUILD_DIR, default build-asan) may be set from outside.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}
BUILD_DIR=${ZAV_BUILD_DIR:-build}
ASAN_BUILD_DIR=${ZAV_ASAN_BUILD_DIR:-build-asan}

PG_CLUSTER=$(mktemp -u /tmp/zav-pg-XXXXXX)
trap 'bash scripts/pg-cluster.sh stop "$PG_CLUSTER" > /dev/null 2>&1 || true' EXIT
bash scripts/pg-cluster.sh start "$PG_CLUSTER" > /dev/null
export ZAV_TEST_PG_CLUSTER=$PG_CLUSTER

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_WERROR=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS" --timeout 600)

cmake -S . -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAV_BENCH=OFF -DZAV_SANITIZE=ON -DZAV_WERROR=ON
cmake --build "$ASAN_BUILD_DIR" -j "$JOBS"
# Leaks of the system libraries Qt loads (fontconfig, the offscreen platform)
# are listed in tests/lsan.supp; ZAV's own are reported.
(cd "$ASAN_BUILD_DIR" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$JOBS" --timeout 600)
