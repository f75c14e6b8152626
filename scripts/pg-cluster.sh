#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests and benchmarks.
#
#   scripts/pg-cluster.sh start DIR   initdb into DIR/data, start the server with its Unix
#                                     socket in DIR and print its URI (also in DIR/uri)
#   scripts/pg-cluster.sh stop DIR    stop the server and remove DIR
#
# The server listens on no TCP address, only on the socket in DIR, under a port number no
# other server on this machine uses. Run as root, the cluster belongs to the unprivileged
# user "nobody" (a server refuses to run as root). The bootstrap role "zdtest" logs in over
# the socket without a password; every other role must give its password (scram-sha-256),
# so that the login checks are real. Writes are not made durable (fsync off: the tests need
# no crash safety) unless ZD_PG_DURABLE=1 is set at start, as for measuring many
# workstations at the durability a real server has.
set -euo pipefail

action=${1:-}
dir=${2:-}
[ -n "$action" ] && [ -n "$dir" ] || { echo "uso: $0 start|stop DIR" >&2; exit 2; }

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "pg-cluster: no se encontró PostgreSQL (initdb)" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u nobody --); else as_owner=(); fi

free_port() {
    local port
    for _ in $(seq 1 200); do
        port=$((20000 + RANDOM % 40000))
        if ! ss -Hltn "sport = :$port" 2>/dev/null | grep -q . &&
            ! ls /tmp/.s.PGSQL."$port" /var/run/postgresql/.s.PGSQL."$port" >/dev/null 2>&1; then
            echo "$port"
            return
        fi
    done
    echo "pg-cluster: no hay un puerto libre" >&2
    exit 1
}

case "$action" in
start)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
    chmod 700 "$dir"
    "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U zdtest --auth-local=trust --auth-host=reject \
        -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    cat >"$dir/data/pg_hba.conf" <<HBA
local all zdtest trust
local all all scram-sha-256
HBA
    port=$(free_port)
    durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    [ "${ZD_PG_DURABLE:-0}" = 1 ] && durability=""
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port $durability -c max_connections=300 -c shared_buffers=64MB" \
        start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    # The socket folder must be reachable by the tests' own user.
    chmod 755 "$dir"
    uri="postgresql:///postgres?host=$dir&port=$port&user=zdtest"
    echo "$uri" >"$dir/uri"
    echo "$uri"
    ;;
stop)
    [ -d "$dir/data" ] && "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
restart)
    # Used by the tests: a server restart between two requests.
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w restart >/dev/null
    ;;
*)
    echo "uso: $0 start|stop|restart DIR" >&2
    exit 2
    ;;
esac
