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
# -noreset: the server would restart whenever its last client leaves, refusing connections meanwhile.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --preset default -j "$jobs" --timeout 600 --no-tests=error
