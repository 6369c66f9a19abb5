#!/usr/bin/env bash
# The routes and the whole-game playthrough under the address and undefined-behaviour sanitizers: each route run
# twice and replayed, and the default build's playthrough (build/e2e-artifacts/playthrough, made first when missing)
# replayed frame for frame, its trace compared. Run after any change to a level; too long for every CI run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export ALSOFT_DRIVERS=null
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24 -noreset")

if [ ! -f build/e2e-artifacts/playthrough/inputs.log ]; then
    cmake --preset default
    cmake --build --preset default -j "$jobs" --target keoli_e2e e2e_playthrough_tests
    "${xvfb[@]}" ctest --preset default -L playthrough --no-tests=error
fi

cmake --preset asan
cmake --build --preset asan -j "$jobs" --target keoli_e2e e2e_route_tests e2e_playthrough_tests
start=$SECONDS
"${xvfb[@]}" ctest --preset asan -j "$jobs" -L 'route|playthrough' --timeout 3600 --no-tests=error
echo "== asan routes and playthrough: $(( SECONDS - start )) s" >&2
