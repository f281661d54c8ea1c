#!/usr/bin/env bash
# The set-up scripts' package choice: run.sh gets what building and running
# need and nothing for testing, fuzzing or benchmarks; bench.sh gets that and
# what the benchmarks need, nothing for testing or fuzzing; test.sh gets all.
set -uo pipefail
script="$1/scripts/install-packages.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run_list=$(bash "$script" --dry-run run) || fail "dry run for run exited $?"
test_list=$(bash "$script" --dry-run test) || fail "dry run for test exited $?"
bench_list=$(bash "$script" --dry-run bench) || fail "dry run for bench exited $?"
has() { grep -qx -- "$2" <<<"$1"; }

for pkg in cmake ninja-build g++ qt6-base-dev qt6-serialport-dev libpulse-dev pkg-config xdg-utils; do
  has "$run_list" "$pkg" || fail "run list lacks $pkg"
  has "$test_list" "$pkg" || fail "test list lacks $pkg"
  has "$bench_list" "$pkg" || fail "bench list lacks $pkg"
done
for pkg in libgtest-dev libgmock-dev libbenchmark-dev; do
  has "$bench_list" "$pkg" || fail "bench list lacks $pkg"
done
for pkg in multimon-ng sox pulseaudio clang libclang-rt-14-dev; do
  has "$bench_list" "$pkg" && fail "bench list holds $pkg"
done
for pkg in libgtest-dev libgmock-dev multimon-ng sox libbenchmark-dev clang libclang-rt-14-dev; do
  has "$run_list" "$pkg" && fail "run list holds $pkg"
  has "$test_list" "$pkg" || fail "test list lacks $pkg"
done
while read -r pkg; do
  [[ -z "$pkg" ]] && continue
  has "$test_list" "$pkg" || fail "test list lacks $pkg of the run or bench list"
done <<<"$run_list"$'\n'"$bench_list"
[[ $(sort <<<"$test_list" | uniq -d) == "" ]] || fail "test list names a package twice"

bash "$script" --dry-run 2>/dev/null
[[ $? -eq 2 ]] || fail "a dry run without a use is not refused"
bash "$script" --dry-run build 2>/dev/null
[[ $? -eq 2 ]] || fail "an unknown use is not refused"

(( failures == 0 )) && echo "package choice: all checks passed"
exit $(( failures > 0 ))
