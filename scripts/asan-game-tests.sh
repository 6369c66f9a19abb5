#!/usr/bin/env bash
# Builds the game's test programs with the address and undefined-behaviour sanitizers, then runs the game's tests
# (label game) there on an X server of its own; scripts/playthrough-asan.sh builds the end-to-end programs there.
# test.sh runs it beside the default tests, below them in priority: starved at first, its tests get a longer timeout
# than the default ones.
# Usage: scripts/asan-game-tests.sh JOBS
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${1:-$(nproc)}
export ALSOFT_DRIVERS=null
start=$SECONDS

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target game_tests game_display_tests
echo "== sanitized build: $(( SECONDS - start )) s"
start=$SECONDS
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24 -noreset")
results=build-asan/Testing/Temporary
# True when every test the last ctest run failed failed only by the leak checker's own crash at exit ("Tracer
# caught signal": while it stops the exiting program's threads it reads a dynamic TLS block whose recorded bounds
# are garbage, now and then, more often on few cores): a fault of the tool, not a finding.
only_tracer_crashes() {
    local crashed failed
    crashed=$(awk '/^[0-9]+\/[0-9]+ Test: /{name=$3} /Tracer caught signal/{print name}' "$results/LastTest.log" |
        sort -u)
    failed=$(cut -d: -f2- "$results/LastTestsFailed.log" | sort -u)
    [ -n "$failed" ] && [ -z "$(comm -23 <(echo "$failed") <(echo "$crashed"))" ]
}
if ! "${xvfb[@]}" ctest --preset asan -j "$jobs" --timeout 1800 -L game --no-tests=error; then
    # Tests that failed that way alone run again, up to three times; any other failure stands.
    passed=
    for _ in 1 2 3; do
        only_tracer_crashes || exit 1
        crashed_now=$(cut -d: -f2- "$results/LastTestsFailed.log" | sort -u | xargs)
        echo "== the leak checker crashed in: $crashed_now; run again"
        if "${xvfb[@]}" ctest --preset asan -j "$jobs" --timeout 1800 --rerun-failed --no-tests=error; then
            passed=yes
            break
        fi
    done
    [ -n "$passed" ] || exit 1
fi
echo "== sanitized game tests: $(( SECONDS - start )) s"
