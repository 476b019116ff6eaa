#!/usr/bin/env bash
# Builds everything and runs the whole test suite under ctest.
#   scripts/test.sh             the ordinary build (build/)
#   scripts/test.sh --sanitize  the same with AddressSanitizer and UndefinedBehaviorSanitizer
#                               (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DCONVERTERS_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

cmake -S . -B "$build" -G Ninja -DCONVERTERS_BENCH=ON "${options[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
