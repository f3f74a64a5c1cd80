#!/bin/sh
# A throw-away PostgreSQL cluster for the server store's tests: initdb into a temporary folder,
# listening on a Unix socket in that folder only (listen_addresses=''), run as an unprivileged
# user when started as root (the postgres user of the Debian package, else nobody).
#
#   pg_cluster.sh setup STATE   make and start a cluster; STATE/uri names its database
#                               "records" (and STATE/uri-template, with DATABASE for the name);
#                               STATE/skip says why when it cannot start (and setup still ends 0)
#   pg_cluster.sh stop STATE    stop the server, keep its files (the server gone mid-session)
#   pg_cluster.sh start STATE   start it again
#   pg_cluster.sh cleanup STATE stop it and remove its files
#   pg_cluster.sh database STATE NAME
#                               make the database NAME afresh (dropped first when it exists)
set -u
command=$1
state=$2
bin=${PG_BINDIR:-/usr/lib/postgresql/15/bin}

as_owner() {
    if [ "$(id -u)" = 0 ]; then
        runuser -u "$(cat "$state/owner")" -- "$@"
    else
        "$@"
    fi
}

skip() {
    echo "$1" > "$state/skip"
    echo "pg_cluster: $1" >&2
    exit 0
}

case $command in
setup)
    rm -rf "$state"
    mkdir -p "$state"
    [ -x "$bin/initdb" ] || skip "no PostgreSQL server binaries in $bin (apt-get install postgresql)"
    owner=$(id -un)
    if [ "$(id -u)" = 0 ]; then
        owner=nobody
        getent passwd postgres > /dev/null && owner=postgres
        command -v runuser > /dev/null || skip "running as root without runuser"
    fi
    echo "$owner" > "$state/owner"
    folder=$(mktemp -d /tmp/cb-pg.XXXXXX) || skip "no temporary folder"
    echo "$folder" > "$state/folder"
    chmod 755 "$folder"
    [ "$(id -u)" = 0 ] && chown "$owner" "$folder"
    as_owner "$bin/initdb" -D "$folder/data" -U coursebook --auth=trust -E UTF8 \
        --locale=C.UTF-8 > "$state/initdb.log" 2>&1 \
        || skip "initdb failed: $(tail -n 3 "$state/initdb.log" | tr '\n' ' ')"
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories=$folder -c fsync=off -c max_connections=100" \
        start > "$state/start.log" 2>&1 \
        || skip "the server did not start: $(tail -n 3 "$folder/server.log" | tr '\n' ' ')"
    for database in records migration; do
        as_owner "$bin/createdb" -h "$folder" -U coursebook "$database" \
            || skip "createdb $database failed"
    done
    echo "postgresql:///records?host=$folder&user=coursebook" > "$state/uri"
    echo "postgresql:///DATABASE?host=$folder&user=coursebook" > "$state/uri-template"
    ;;
stop | start)
    [ -f "$state/folder" ] || exit 0
    folder=$(cat "$state/folder")
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 -m fast \
        -o "-c listen_addresses='' -c unix_socket_directories=$folder -c fsync=off -c max_connections=100" \
        "$command" > /dev/null
    ;;
database)
    folder=$(cat "$state/folder") || exit 1
    as_owner "$bin/dropdb" -h "$folder" -U coursebook --if-exists "$3" \
        && as_owner "$bin/createdb" -h "$folder" -U coursebook "$3"
    ;;
cleanup)
    [ -f "$state/folder" ] || exit 0
    folder=$(cat "$state/folder")
    as_owner "$bin/pg_ctl" -D "$folder/data" -w -m immediate stop > /dev/null 2>&1
    rm -rf "$folder" "$state"
    ;;
*)
    echo "usage: pg_cluster.sh setup|stop|start|cleanup STATE, pg_cluster.sh database STATE NAME" >&2
    exit 2
    ;;
esac
