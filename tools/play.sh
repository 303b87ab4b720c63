#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)"
if [ -x build/host/game ]; then
  exec build/host/game
fi
echo "The game's window is not built yet; run bash tools/test.sh for the tests."
