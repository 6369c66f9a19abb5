#!/usr/bin/env bash
# Compiles alone, syntax only, every source that the default build compiles inside a unity batch after another one: a
# source missing an include builds in its batch on the includes of the sources before it, and fails in a build without
# unity (CMake's default). Needs the default build's compilation database (build/compile_commands.json).
# Usage: scripts/unity-include-check.sh JOBS
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${1:-$(nproc)}
start=$SECONDS
tree=build-alone
mkdir -p "$tree"
cmake -S . -B "$tree" -G Ninja -DCMAKE_UNITY_BUILD=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >"$tree/configure.log" 2>&1 ||
    { cat "$tree/configure.log" >&2; exit 1; }
cmake -DUNITY_DB=build/compile_commands.json -DALONE_DB="$tree/compile_commands.json" -DOUT="$tree/check.txt" \
    -P cmake/UnityIncludeCheck.cmake
failures=$tree/failures
rm -rf "$failures" && mkdir -p "$failures"
# A failing command leaves itself and its diagnostics in a file of its own.
check_one() {
    local out
    out=$(bash -c "$1" 2>&1) || printf '%s\n%s\n' "$1" "$out" >"$(mktemp "$failures/XXXXXX")"
}
export -f check_one
export failures
xargs -d '\n' -P "$jobs" -I{} bash -c 'check_one "$1"' _ {} <"$tree/check.txt"
if [ -n "$(ls -A "$failures")" ]; then
    echo "error: sources that do not build alone (without unity):" >&2
    cat "$failures"/* >&2
    exit 1
fi
echo "== sources of unity batches built alone: $(( SECONDS - start )) s"
