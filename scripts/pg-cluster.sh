#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for tests and benchmarks, run as an
# ordinary user (the server refuses root: as root it runs as "postgres"), on
# a private port of 127.0.0.1 with its socket in its own folder.
#
#   pg-cluster.sh start DIR     creates DIR (must not exist), starts the
#                               server, prints its address
#                               (postgresql://zav@127.0.0.1:PORT/postgres)
#   pg-cluster.sh stop DIR      stops the server and removes DIR
#   pg-cluster.sh halt DIR      stops the server, keeps DIR (an outage)
#   pg-cluster.sh resume DIR    starts it again on the same port
#
# Exit status is not 0 when the server cannot be started.
set -euo pipefail
command=${1:-}
DIR=${2:-}
[[ -n $command && -n $DIR ]] || { echo "usage: pg-cluster.sh start|stop|halt|resume DIR" >&2; exit 2; }

BIN=$(ls -d /usr/lib/postgresql/*/bin 2> /dev/null | sort -V | tail -n 1)
[[ -x $BIN/initdb ]] || { echo "pg-cluster: no PostgreSQL server installed (bash scripts/install-deps.sh)" >&2; exit 1; }

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

server_start() {
  local port
  port=$(cat "$DIR/port")
  as_owner "$BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $DIR -c fsync=on" start > /dev/null ||
    { echo "pg-cluster: the server did not start:" >&2; cat "$DIR/server.log" >&2; return 1; }
}

server_stop() {
  [[ -d $DIR/data ]] && as_owner "$BIN/pg_ctl" -D "$DIR/data" -m fast -w stop > /dev/null 2>&1 || true
}

free_port() {
  local port
  for _ in $(seq 1 100); do
    port=$((20000 + RANDOM % 20000))
    if ! (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null; then echo "$port"; return 0; fi
  done
  return 1
}

case "$command" in
  start)
    [[ ! -e $DIR ]] || { echo "pg-cluster: $DIR exists already" >&2; exit 1; }
    mkdir -p "$DIR"
    chmod 755 "$DIR"
    [[ $(id -u) -eq 0 ]] && chown postgres: "$DIR"
    as_owner "$BIN/initdb" -D "$DIR/data" -A trust -U zav -E UTF8 --no-locale > "$DIR/initdb.log" 2>&1 ||
      { echo "pg-cluster: initdb failed:" >&2; cat "$DIR/initdb.log" >&2; exit 1; }
    free_port > "$DIR/port.tmp" && mv "$DIR/port.tmp" "$DIR/port" || { echo "pg-cluster: no free port" >&2; exit 1; }
    # Another cluster may take the port between the test and the start: try
    # a few.
    for attempt in 1 2 3; do
      if server_start 2> "$DIR/start.err"; then break; fi
      [[ $attempt == 3 ]] && { cat "$DIR/start.err" >&2; exit 1; }
      free_port > "$DIR/port"
    done
    echo "postgresql://zav@127.0.0.1:$(cat "$DIR/port")/postgres"
    ;;
  stop)
    server_stop
    rm -rf "$DIR"
    ;;
  halt) server_stop ;;
  resume) server_start ;;
  *) echo "usage: pg-cluster.sh start|stop|halt|resume DIR" >&2; exit 2 ;;
esac
