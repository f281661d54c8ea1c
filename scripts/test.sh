#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# builds the fuzz targets with clang and runs each for a fixed number of
# inputs, then runs every test twice: in this shell's language, and again
# under a Turkish desktop with a long temporary folder name.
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

# Turkish is the desktop language most unlike C: its C library keeps "i"
# when upper-casing, its collation puts "*" before "#" and it words the
# reasons of failed file operations in Turkish. A test that leans on English
# or on the C locale fails there. The locale is made where the tests make it,
# never in the system's locale archive.
# That run also has a temporary folder with a long name, as on a desktop
# whose session gives each user a folder of their own (TMPDIR=/tmp/user/1000):
# a test that expects its files under a short path fails there. The Turkish
# locale of that run is made in this folder, which goes at the end with
# everything in it.
turkish=tr_TR.UTF-8
long=$(mktemp -d "${TMPDIR:-${TMP:-${TEMP:-${TEMPDIR:-/tmp}}}}/verivi-test-run-with-a-long-temporary-folder-name.XXXXXX")
logs=$(mktemp -d)
trap 'rm -rf "$long" "$logs"' EXIT
locales="$long/verivi-test-locales"
mkdir "$locales"
localedef -i "${turkish%%.*}" -f "${turkish#*.}" "$locales/$turkish" || true
charmap=$(LOCPATH="$locales" LC_ALL="$turkish" locale charmap 2>&1) || true
if [[ $charmap != UTF-8 ]]; then
  echo "ERROR: the $turkish locale could not be made in $locales, so the tests cannot run under a" >&2
  echo "Turkish desktop. localedef needs the Debian package locales. The C library said:" >&2
  echo "$charmap" >&2
  exit 1
fi

# The fuzz targets first, so the test summary is the last thing printed.
status=0
if [[ -d "$fuzz" ]]; then
  (cd "$fuzz" && ctest --output-on-failure -j "$(nproc)") || status=1
fi

# Both runs have the same test names: each is announced, and the summaries
# at the end say which run they belong to.
names=("this shell's language (LANG=${LANG-unset}, LC_ALL=${LC_ALL-unset})"
  "a Turkish desktop (LANG=$turkish, LC_ALL=$turkish) with TMPDIR=$long")
results=()
run_tests() { # run number, then the environment of the run
  local run=$1
  shift
  echo
  echo "=== Test run $((run + 1)) of 2: ${names[run]} ==="
  local result=0
  (cd "$build" && env "$@" ctest --output-on-failure -j "$(nproc)" --output-log "$logs/$run.log") || result=$?
  results[run]=$result
  ((result == 0)) || status=1
}
run_tests 0
# LANGUAGE would pick the C library's message language over LC_ALL.
run_tests 1 -u LANGUAGE LOCPATH="$locales" LANG="$turkish" LC_ALL="$turkish" TMPDIR="$long"

for run in 0 1; do
  echo
  echo "=== Summary of test run $((run + 1)) of 2: ${names[run]} ==="
  # From ctest's last summary line to the end, without the log's markers.
  start=$(grep -En '^[0-9]+% tests passed, ' "$logs/$run.log" 2>/dev/null | tail -n 1 | cut -d: -f1) || true
  if [[ -n $start ]]; then
    sed -En "$start,\${/^\[(HANDLER_OUTPUT|ERROR_MESSAGE)\] ?$/!p}" "$logs/$run.log"
  else
    echo "ctest stopped with status ${results[run]} before its summary; its output is above."
  fi
done
exit $status
