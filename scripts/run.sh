#!/usr/bin/env bash
# Sets up a fresh machine, builds ZAV and starts the editor on the shipped
# lib.db. Extra arguments go to zav.
#
# When no web service is configured (ZAV_SERVICE_HOST unset), a local
# zav-service is started on 127.0.0.1:8931 with its database under
# build/service-data/ and the editor is pointed at it, so accounts, cloud code
# and documentation sync work on a first run. A service already listening on
# that port (scripts/serve.sh) is used as it is; one started here stops with
# the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ -n ${ZAV_SERVICE_HOST:-} ]]; then
  cmake --build build -j "$(nproc)" --target zav
  exec build/zav "$@"
fi

cmake --build build -j "$(nproc)" --target zav zav-service
LOCAL=127.0.0.1:8931
listening() { (exec 3<> "/dev/tcp/${LOCAL%:*}/${LOCAL#*:}") 2> /dev/null; }
SERVICE_PID=
if ! listening; then
  mkdir -p build/service-data
  build/service/zav-service --listen "$LOCAL" --db build/service-data/zav-service.db --official-docs data/docs \
    > /dev/null 2>> build/service-data/zav-service.log &
  SERVICE_PID=$!
  for _ in $(seq 1 100); do
    listening && break
    kill -0 "$SERVICE_PID" 2> /dev/null || { echo "run: zav-service did not start; see build/service-data/zav-service.log" >&2; exit 1; }
    sleep 0.1
  done
  trap 'kill "$SERVICE_PID" 2> /dev/null || true; wait "$SERVICE_PID" 2> /dev/null || true' EXIT
  echo "run: local web service on $LOCAL (log: build/service-data/zav-service.log)"
fi
export ZAV_SERVICE_HOST=$LOCAL
status=0
build/zav "$@" || status=$?
exit "$status"
