#!/usr/bin/env bash
# Builds dirazoror (and tarnex) and starts dirazoror.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" run
cmake -S "$root" -B "$root/build/app" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERIVI_TESTS=OFF >/dev/null
cmake --build "$root/build/app"
exec "$root/build/app/dirazoror"
