#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)"
# The game reads game/ from the working folder: the repository's root.
exec build/host/game
