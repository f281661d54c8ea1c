#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, then builds the fuzz targets with clang and runs each for a
# fixed number of inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERIVI_SANITIZE=ON -DVERIVI_BENCH=ON >/dev/null
cmake --build "$build"

fuzz="$root/build/fuzz"
if ls "$root"/tests/fuzz/*.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERIVI_SANITIZE=ON \
    -DVERIVI_TESTS=OFF -DVERIVI_FUZZ=ON >/dev/null
  cmake --build "$fuzz" --target fuzz_all
fi

# The fuzz targets first, so the test summary is the last thing printed.
status=0
if [[ -d "$fuzz" ]]; then
  (cd "$fuzz" && ctest --output-on-failure -j "$(nproc)") || status=1
fi
(cd "$build" && ctest --output-on-failure -j "$(nproc)") || status=1
exit $status
