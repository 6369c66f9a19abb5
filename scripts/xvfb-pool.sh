#!/usr/bin/env bash
# Keeps COUNT X servers (Xvfb, 1920 x 1080, no TCP) for the display tests until it is stopped: FOLDER receives "N.lock"
# for each server's display :N once that server accepts clients, then "ready". tests/support/own-display.sh runs a
# test on a free server of the pool (one whose file it can lock) rather than start one of its own.
# Usage: scripts/xvfb-pool.sh COUNT FOLDER
set -u
count=$1
folder=$2
servers=()
stop() {
    [ ${#servers[@]} -gt 0 ] && kill "${servers[@]}" 2>/dev/null
    wait
    exit 0
}
trap stop TERM INT HUP
for _ in $(seq "$count"); do
    fifo=$(mktemp -u "$folder/number.XXXXXX")
    mkfifo "$fifo" || break
    # -displayfd: the server takes the first free display and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    servers+=($!)
    number=
    read -r -t 60 number <"$fifo"
    rm -f "$fifo"
    [ -n "$number" ] && : >"$folder/$number.lock"
done
: >"$folder/ready"
wait
