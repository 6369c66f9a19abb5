#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (the routes and the whole-game playthrough among
# them); meanwhile scripts/asan-game-tests.sh builds the game's test programs with the address and undefined-behaviour
# sanitizers and runs them there, and scripts/unity-include-check.sh compiles alone the sources that the unity build
# batches. Tests that need a display run under Xvfb; audio goes through OpenAL's null driver.
# The sanitized routes and playthrough run by scripts/playthrough-asan.sh (too long for every run).
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh

jobs=$(nproc)
export ALSOFT_DRIVERS=null
# -noreset: the server would restart whenever its last client leaves, refusing connections meanwhile.
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24 -noreset")

stage() {
    echo "== $1: $(( SECONDS - stage_start )) s" >&2
    stage_start=$SECONDS
}
stage_start=$SECONDS

cmake --preset default
cmake --build --preset default -j "$jobs"
stage "default build"

# Display tests take a free server of this pool rather than start their own: two for each of the two test runs' jobs.
pool=$(mktemp -d)
bash scripts/xvfb-pool.sh $(( 2 * jobs )) "$pool" &
pool_server=$!
stop_pool() {
    kill "$pool_server" 2>/dev/null || true
    wait "$pool_server" 2>/dev/null || true
    rm -rf "$pool"
}
trap stop_pool EXIT
for _ in $(seq 600); do
    [ -e "$pool/ready" ] && break
    sleep 0.1
done
export KEOLI_XVFB_POOL=$pool

# The sanitized build and the game's tests under it run beside the default tests, below them in priority: the long
# routes and the playthrough leave cores idle once the short tests are done.
asan_log=build/asan.log
# A session of its own, so that a failed run stops the whole build or run (ninja, compilers, tests) with it. Under
# Linux's autogroup scheduling a new session is a group of its own that shares the processors equally with the
# tests whatever its processes' nice value: the group's own nice value lowers it.
setsid nice -n 15 bash -c 'echo 15 >/proc/self/autogroup 2>/dev/null; exec bash scripts/asan-game-tests.sh "$1"' \
    asan "$jobs" >"$asan_log" 2>&1 &
asan=$!
# Beside them too, as low: every source a unity batch holds compiled alone (syntax only), as a build without unity
# compiles it.
alone_log=build/unity-include-check.log
setsid nice -n 15 bash -c 'echo 15 >/proc/self/autogroup 2>/dev/null; exec bash scripts/unity-include-check.sh "$1"' \
    alone "$jobs" >"$alone_log" 2>&1 &
alone=$!
trap 'kill -- -"$asan" 2>/dev/null || true; kill -- -"$alone" 2>/dev/null || true; stop_pool' EXIT

"${xvfb[@]}" ctest --preset default -j "$jobs" --timeout 600 --no-tests=error
stage "default tests (the sanitized build and tests beside them)"
# The default tests are done: the sanitized session takes the processors on equal terms again, or other processes
# on a busy machine would starve it. Raising a priority needs the right to (root); without it the session keeps its
# lower one. Processes forked meanwhile inherit from a parent raised by the second pass.
for _ in 1 2; do
    for pid in $(ps -o pid= -s "$asan" 2>/dev/null) $(ps -o pid= -s "$alone" 2>/dev/null); do
        renice -n 0 -p "$pid" >/dev/null 2>&1 || true
        echo 0 2>/dev/null >"/proc/$pid/autogroup" || true
    done
done
if ! wait "$asan"; then
    cat "$asan_log" >&2
    exit 1
fi
trap 'kill -- -"$alone" 2>/dev/null || true; stop_pool' EXIT
grep '^== ' "$asan_log" >&2
stage "rest of the sanitized build and tests"
if ! wait "$alone"; then
    cat "$alone_log" >&2
    exit 1
fi
trap stop_pool EXIT
grep '^== ' "$alone_log" >&2
stage "rest of the unity batches' sources built alone"
