#!/usr/bin/env bash
# Load benchmark of zav-service with wrk: 64 connections against codeList
# (POST) and findContent (GET) of a logged-in user holding 20 sketches, beside
# the no-op handler of the same server library (zav_service_noop) in the same
# run. Prints a table: requests/s, p99 latency, ratio to the no-op handler.
#
#   bash bench/service/run.sh [BUILD_DIR] [--pg]
#
# --pg also runs the service on PostgreSQL (a throw-away cluster started by
# scripts/pg-cluster.sh, stopped afterwards). DURATION (default 10s),
# THREADS (wrk threads, default 2) and CONNECTIONS (default 64) may be set.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=build
WITH_PG=0
for arg in "$@"; do
  case "$arg" in
    --pg) WITH_PG=1 ;;
    *) BUILD_DIR=$arg ;;
  esac
done
DURATION=${DURATION:-10s}
THREADS=${THREADS:-2}
CONNECTIONS=${CONNECTIONS:-64}
SERVICE=$BUILD_DIR/service/zav-service
NOOP=$BUILD_DIR/bench/service/zav_service_noop
for exe in "$SERVICE" "$NOOP"; do
  [[ -x $exe ]] || { echo "bench: $exe missing; build with cmake --build $BUILD_DIR" >&2; exit 1; }
done
command -v wrk > /dev/null || { echo "bench: wrk missing (bash scripts/install-deps.sh)" >&2; exit 1; }

WORK=$(mktemp -d)
# The cluster's folder must be reachable by the postgres user: not under WORK.
PG_DIR=$(mktemp -u /tmp/zav-pg-XXXXXX)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true; done
  if [[ $WITH_PG == 1 ]]; then bash scripts/pg-cluster.sh stop "$PG_DIR" > /dev/null 2>&1 || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts a server that prints "listening on http://HOST:PORT"; sets PORT.
start() {
  local log=$1; shift
  : > "$WORK/$log.out"  # before the background start, so the first look finds it
  "$@" > "$WORK/$log.out" 2> "$WORK/$log.err" &
  PIDS+=($!)
  for _ in $(seq 1 300); do
    PORT=$(sed -nE 's|.*listening on http://[^:]+:([0-9]+).*|\1|p' "$WORK/$log.out")
    [[ -n $PORT ]] && return 0
    kill -0 "${PIDS[-1]}" 2> /dev/null || break
    sleep 0.1
  done
  echo "bench: $1 did not start:" >&2; cat "$WORK/$log.err" >&2; exit 1
}

# Registers, logs in and uploads 20 sketches; sets TOKEN.
prepare() {
  local base=$1
  curl -sf -X POST -d 'username=bench&password=bench-password' "$base/index.php/Api/User/register" > /dev/null
  TOKEN=$(curl -sf "$base/index.php/Api/User/login?username=bench&password=bench-password" |
    sed -nE 's/.*"token":"([0-9a-f]+)".*/\1/p')
  [[ -n $TOKEN ]] || { echo "bench: login failed" >&2; exit 1; }
  for i in $(seq 1 20); do
    curl -sf -X POST --data-binary "token=$TOKEN&code=%E5%87%BD%E6%95%B0%20setup()%20%7B%7D%20$i&title=bench-$i&describe=&is_private=1" \
      "$base/index.php/Api/Code/saveCode" > /dev/null
  done
}

# wrk on one URL (POST with the given body when one is given); prints
# "requests/s p99-ms".
measure() {
  local url=$1 body=${2:-}
  local script=$WORK/request.lua
  if [[ -n $body ]]; then
    printf 'wrk.method = "POST"\nwrk.body = "%s"\nwrk.headers["Content-Type"] = "application/x-www-form-urlencoded"\n' \
      "$body" > "$script"
  else
    printf '' > "$script"
  fi
  local out
  out=$(wrk -t"$THREADS" -c"$CONNECTIONS" -d"$DURATION" --latency -s "$script" "$url")
  local rps p99
  rps=$(sed -nE 's/^Requests\/sec:[[:space:]]+([0-9.]+).*/\1/p' <<< "$out")
  p99=$(sed -nE 's/^[[:space:]]+99%[[:space:]]+([0-9.]+)(us|ms|s).*/\1 \2/p' <<< "$out" |
    awk '{ v = $1; if ($2 == "us") v /= 1000; if ($2 == "s") v *= 1000; printf "%.2f", v }')
  if grep -q "Non-2xx" <<< "$out"; then echo "bench: non-2xx answers from $url" >&2; echo "$out" >&2; exit 1; fi
  echo "$rps $p99"
}

row() {  # name rps p99 baseline-rps
  awk -v n="$1" -v r="$2" -v p="$3" -v b="$4" \
    'BEGIN { printf "| %-34s | %10.0f | %8.2f ms | %5.2f |\n", n, r, p, r / b }'
}

start noop "$NOOP" 0
NOOP_BASE=http://127.0.0.1:$PORT
start sqlite "$SERVICE" --listen 127.0.0.1:0 --db "$WORK/bench.db"
SQLITE_BASE=http://127.0.0.1:$PORT
prepare "$SQLITE_BASE"
SQLITE_TOKEN=$TOKEN
if [[ $WITH_PG == 1 ]]; then
  PG_URI=$(bash scripts/pg-cluster.sh start "$PG_DIR")
  start pg "$SERVICE" --listen 127.0.0.1:0 --db "$PG_URI"
  PG_BASE=http://127.0.0.1:$PORT
  prepare "$PG_BASE"
  PG_TOKEN=$TOKEN
fi

echo "wrk -t$THREADS -c$CONNECTIONS -d$DURATION, $(nproc) cores, $(date -u +%Y-%m-%d)"
echo
echo "| target                             |  requests/s |       p99 | ratio |"
echo "|------------------------------------|------------:|----------:|------:|"
read -r noop_post noop_post_p99 < <(measure "$NOOP_BASE/index.php/Api/Code/codeList" "token=x&keyword=")
row "no-op handler, POST" "$noop_post" "$noop_post_p99" "$noop_post"
read -r noop_get noop_get_p99 < <(measure "$NOOP_BASE/index.php/Api/Code/findContent?token=x&title=bench-7")
row "no-op handler, GET" "$noop_get" "$noop_get_p99" "$noop_get"
stores=(sqlite)
[[ $WITH_PG == 1 ]] && stores+=(pg)
for store in "${stores[@]}"; do
  if [[ $store == sqlite ]]; then base=$SQLITE_BASE token=$SQLITE_TOKEN name=SQLite; else base=$PG_BASE token=$PG_TOKEN name=PostgreSQL; fi
  read -r rps p99 < <(measure "$base/index.php/Api/Code/codeList" "token=$token&keyword=bench")
  row "codeList (POST), $name" "$rps" "$p99" "$noop_post"
  read -r rps p99 < <(measure "$base/index.php/Api/Code/findContent?token=$token&title=bench-7")
  row "findContent (GET), $name" "$rps" "$p99" "$noop_get"
done
