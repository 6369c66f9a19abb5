#!/usr/bin/env bash
# Installs what is missing, builds the game and its data generator, generates its data tree and starts it.
# Tests and benchmarks are not built here (./test.sh builds everything).
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh

jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs" --target keoli keoli_datagen gamedata

# The build generates build/gamedata; generate again when its stamp is missing or older than the generator.
gamedata=build/gamedata
generator=build/datagen/keoli_datagen
if [ ! -f "$gamedata/datagen.stamp" ] || [ "$generator" -nt "$gamedata/datagen.stamp" ]; then
    "$generator" --out "$gamedata" --jobs 2
fi

# The game reads "../../../Data/": it runs three levels below the data tree.
cd "$gamedata/run/game/cwd"
exec ../../../../game/keoli
