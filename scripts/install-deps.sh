#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need; only those dpkg reports missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsfml-dev libtinyxml-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libbox2d-dev  # only for the physics step benchmark's comparison
    libpng-dev zlib1g-dev  # only for the PNG decoder's tests and benchmark
    libstb-dev  # the PNG decoder's benchmark and the data generator's labels
    libtheora-dev libogg-dev libvorbis-dev
    xvfb xauth libx11-dev fonts-dejavu-core
    fonts-yanone-kaffeesatz  # the generated data's game font
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    echo "Install them with your package manager, then run this script again." >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
