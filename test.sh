#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (the routes and the whole-game playthrough among
# them); meanwhile builds the game's test programs and the end-to-end driver and tests with the address and
# undefined-behaviour sanitizers, then runs the game's tests there. Tests that need a display run under Xvfb; audio
# goes through OpenAL's null driver. The sanitized routes and playthrough run by scripts/playthrough-asan.sh.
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

# The sanitized build runs beside the default tests, below them in priority: the long routes and the playthrough
# leave cores idle once the short tests are done.
cmake --preset asan >/dev/null
asan_log=build/asan-build.log
# A session of its own, so that a failed run stops the whole build (ninja and its compilers) with it.
setsid nice -n 15 cmake --build --preset asan -j "$jobs" --target game_tests game_display_tests keoli_e2e \
    e2e_script_tests e2e_tests e2e_route_tests e2e_playthrough_tests >"$asan_log" 2>&1 &
asan_build=$!
trap 'kill -- -"$asan_build" 2>/dev/null || true' EXIT

"${xvfb[@]}" ctest --preset default -j "$jobs" --timeout 600 --no-tests=error
stage "default tests (the sanitized build beside them)"
if ! wait "$asan_build"; then
    cat "$asan_log" >&2
    exit 1
fi
trap - EXIT
stage "rest of the sanitized build"
"${xvfb[@]}" ctest --preset asan -j "$jobs" --timeout 600 -L game --no-tests=error
stage "asan game tests"
