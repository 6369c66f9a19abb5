#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh

jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"

echo "The game has no program entry yet: running the library tests that exist instead."
export ALSOFT_DRIVERS=null
ctest --preset default -j "$jobs" -L tools
