#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Tests that need a display run under Xvfb;
# audio goes through OpenAL's null driver.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh

jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"

export ALSOFT_DRIVERS=null
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --preset default -j "$jobs" --timeout 600 --no-tests=error
