#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPP_BUILD_TESTS=OFF -DPP_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target picture-pairs
exec build/picture-pairs "$@"
