#!/bin/bash
# Kills `megastompers server` with SIGKILL at random points of a scripted session, many times over.
# After each kill the store must pass SQLite's integrity check, no record may be set aside, and
# the gold of every acknowledged request (its "done" line was printed after its save) must be
# there when the server starts again.
#
# Usage: crash_kill.sh BINARY KILLS [WORK_DIR]
set -u
BIN=$1
KILLS=${2:-30}
WORK=${3:-$(mktemp -d)}
command -v sqlite3 > /dev/null || { echo "crash_kill: sqlite3 is missing (scripts/setup installs it)"; exit 1; }

rm -rf "$WORK" && mkdir -p "$WORK/data"
DB="$WORK/data/settings.db"
OUT="$WORK/out"
acked=0         # gold the server has acknowledged so far
inflight_max=0  # gold of the requests sent but not answered before the last kill

fail() { echo "crash_kill: after kill $kill: $*"; exit 1; }

# Starts the server reading the fifo and writing $OUT; fd 3 feeds it.
start() {
    rm -f "$WORK/in" "$OUT" && mkfifo "$WORK/in"
    "$BIN" server --data-dir "$WORK/data" < "$WORK/in" > "$OUT" 2>> "$WORK/log" &
    pid=$!
    exec 3> "$WORK/in"
}

# Waits until $OUT holds $1 "done" lines.
wait_done() {
    for _ in $(seq 1000); do
        [ "$(grep -c '{"done": true}' "$OUT")" -ge "$1" ] && return 0
        sleep 0.01
    done
    fail "no answer from the server"
}

# The store is sound and holds no set-aside record or file.
check_store() {
    [ -f "$DB" ] || return 0
    [ "$(sqlite3 "$DB" 'PRAGMA integrity_check')" = "ok" ] || fail "integrity check failed"
    [ "$(sqlite3 "$DB" "SELECT count(*) FROM settings WHERE key LIKE '%.corrupt.%'")" = "0" ] || fail "a record was set aside"
    ls "$WORK/data" | grep -q corrupt && fail "the store file was set aside"
    return 0
}

for kill in $(seq 1 "$KILLS"); do
    check_store
    start
    echo '{"action": 1000, "args": ["USER"]}' >&3
    wait_done 1
    gold=$(grep -o '"NetLoginRep", "data": {[^}]*"gold":[0-9]*' "$OUT" | grep -o '[0-9]*$')
    [ -n "$gold" ] || fail "the login answer carries no gold"
    [ "$gold" -ge "$acked" ] || fail "gold $gold is below the acknowledged $acked"
    [ "$gold" -le "$((acked + inflight_max))" ] || fail "gold $gold is above what was sent"
    acked=$gold
    # A burst of requests, each with a known gold effect; the kill lands somewhere inside it.
    effects=()
    lines=""
    for i in $(seq 0 59); do
        if [ $((i % 4)) -eq 3 ]; then
            coin=$((RANDOM % 50 + 1))
            lines+="{\"action\": 1010, \"args\": [{\"city\": 2001, \"coin\": $coin, \"distance\": 10, \"drops\": [3001], \"damages\": {\"2\": 3}}]}"$'\n'
            effects+=("$coin")
        else
            amount=$((RANDOM % 1000 + 1))
            lines+="{\"action\": 0, \"args\": [\"addGold $amount\"]}"$'\n'
            effects+=("$amount")
        fi
    done
    printf '%s' "$lines" >&3
    sleep "$(printf "0.%03d" $((RANDOM % 15)))"
    kill -9 "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    exec 3>&-
    # Requests answered before the kill are acknowledged; the rest may or may not have landed.
    answered=$(($(grep -c '{"done": true}' "$OUT") - 1))
    inflight_max=0
    for i in "${!effects[@]}"; do
        if [ "$i" -lt "$answered" ]; then acked=$((acked + effects[i])); else inflight_max=$((inflight_max + effects[i])); fi
    done
done
check_store
echo "crash_kill: $KILLS kills survived, $acked gold acknowledged"
