#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test, with
# compiler warnings as errors (the presets "default" and "asan" of
# CMakePresets.json are the same two builds):
#   1. the full build (Qt editor included) and all its tests;
#   2. everything again under ASan + UBSan, the Qt tests included (offscreen);
#   3. the libFuzzer targets of fuzz/ (clang, ASan + UBSan), each run for
#      ZAV_FUZZ_SECONDS (default 60) from an empty corpus.
# A throw-away PostgreSQL cluster (scripts/pg-cluster.sh: an ordinary user, a
# private port and socket folder) serves the PostgreSQL half of the web
# service's tests in both runs and is stopped at the end; when it cannot be
# started the run fails.
# JOBS (default: all cores) and the build folders (ZAV_BUILD_DIR, default
# build; ZAV_ASAN_BUILD_DIR, default build-asan; ZAV_FUZZ_BUILD_DIR, default
# build-fuzz) may be set from outside.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}
BUILD_DIR=${ZAV_BUILD_DIR:-build}
ASAN_BUILD_DIR=${ZAV_ASAN_BUILD_DIR:-build-asan}
FUZZ_BUILD_DIR=${ZAV_FUZZ_BUILD_DIR:-build-fuzz}
FUZZ_SECONDS=${ZAV_FUZZ_SECONDS:-60}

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

cmake -S fuzz -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
cmake --build "$FUZZ_BUILD_DIR" -j "$JOBS"
for target in fuzz_translate fuzz_utf8translation fuzz_jsondoc; do
  # A crash, a leak, a difference from the reference or a run over the
  # memory limit fails the run; the reproducer lands in the fuzz build folder.
  (cd "$FUZZ_BUILD_DIR" && "./$target" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=120 \
    -print_final_stats=1 2>"$target.log") || { tail -n 60 "$FUZZ_BUILD_DIR/$target.log"; exit 1; }
  tail -n 7 "$FUZZ_BUILD_DIR/$target.log"
done
