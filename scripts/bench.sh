#!/usr/bin/env bash
# Builds the benchmarks optimised (Release, no sanitizers) in build/bench and
# runs them. Arguments go to the benchmark program, for instance
# --benchmark_filter=Dat to run only the DAT file benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" bench
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERIVI_SANITIZE=OFF -DVERIVI_TESTS=OFF \
  -DVERIVI_BENCH=ON >/dev/null
cmake --build "$build" --target verivi_bench
exec "$build/bench/verivi_bench" "$@"
