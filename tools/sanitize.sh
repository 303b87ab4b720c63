#!/usr/bin/env bash
# Builds the game and its tests once more with the address and undefined-behaviour
# sanitizers (clang unless CC and CXX say otherwise, in build-sanitize/) and runs
# every test; a test stops at its first report and fails.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh clang
export CC="${CC:-clang}" CXX="${CXX:-clang++}"
cmake -S . -B build-sanitize -DSANITIZE=ON
cmake --build build-sanitize -j "$(nproc)"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
