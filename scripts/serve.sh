#!/usr/bin/env bash
# Builds zav-service and runs it in the foreground on 127.0.0.1:8931 with its
# SQLite database under the build folder (build/service-data/zav-service.db).
# Extra arguments go to zav-service (e.g. --listen 0.0.0.0:8931, or
# --db postgresql://zav@localhost/zav). Stop it with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${ZAV_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target zav-service
mkdir -p "$BUILD_DIR/service-data"
exec "$BUILD_DIR/service/zav-service" --listen 127.0.0.1:8931 --db "$BUILD_DIR/service-data/zav-service.db" \
  --official-docs data/docs "$@"
