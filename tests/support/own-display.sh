#!/usr/bin/env bash
# Runs a display test program on an X server of its own (Xvfb, 1920 x 1080, no TCP), stopped when the program ends,
# so that display tests run side by side without sharing a server; or on a free server of test.sh's pool. Listing the
# tests needs no server.
# Usage: own-display.sh PROGRAM [ARGUMENTS...]
set -u
for argument in "$@"; do
    [ "$argument" = --gtest_list_tests ] && exec "$@"
done

# A free server of the pool test.sh keeps (scripts/xvfb-pool.sh), if any: the test holds the server's lock file open,
# so the lock lasts as long as the test.
if [ -n "${KEOLI_XVFB_POOL:-}" ]; then
    for lock in "$KEOLI_XVFB_POOL"/*.lock; do
        [ -e "$lock" ] || continue
        exec {held}>>"$lock" || continue
        if flock -n "$held"; then
            number=$(basename "$lock" .lock)
            DISPLAY=":$number" exec "$@"
        fi
        exec {held}>&-
    done
fi

folder=$(mktemp -d) || exit 1
mkfifo "$folder/number" || exit 1
# -displayfd: the server takes the first free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$folder/number" >/dev/null 2>&1 &
server=$!
stop() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$folder"
}
trap 'stop; exit 143' TERM INT HUP
number=
read -r -t 60 number <"$folder/number"
if [ -z "$number" ]; then
    echo "own-display.sh: Xvfb did not start" >&2
    stop
    exit 1
fi
DISPLAY=":$number" "$@" &
program=$!
trap 'kill "$program" 2>/dev/null; stop; exit 143' TERM INT HUP
wait "$program"
status=$?
stop
exit "$status"
