#!/usr/bin/env bash
# Installs the Debian packages that are missing for one use:
#   install-packages.sh run        what building and running need
#   install-packages.sh bench      that and what the benchmarks need
#   install-packages.sh test       all of that and what the tests need
#   install-packages.sh --dry-run run|bench|test
#                                  lists the packages the use needs, one a
#                                  line, and installs nothing
# The lists are the sections of scripts/packages.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

dry_run=0
if [[ ${1:-} == --dry-run ]]; then
  dry_run=1
  shift
fi
case ${1:-} in
  run) sections=(run) ;;
  bench) sections=(run bench) ;;
  test) sections=(run test bench) ;;
  *) echo "usage: $0 [--dry-run] run|bench|test" >&2; exit 2 ;;
esac

wanted=()
section=""
while IFS= read -r line || [[ -n "$line" ]]; do
  line=${line%%#*}
  line=${line//[[:space:]]/}
  [[ -z "$line" ]] && continue
  if [[ $line =~ ^\[(.*)\]$ ]]; then
    section=${BASH_REMATCH[1]}
    continue
  fi
  for s in "${sections[@]}"; do
    [[ $s == "$section" ]] && wanted+=("$line")
  done
done < "$here/packages.txt"

if (( dry_run )); then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
(( ${#missing[@]} == 0 )) && exit 0

install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (for instance after 'su -'), then run this script again:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${install[@]}"
