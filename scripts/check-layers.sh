#!/usr/bin/env bash
# Fails when a source file includes from a folder above its own. From the
# bottom: platform, tables, store, link, upload, editors, shell; a ui/
# folder counts as the folder it sits in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rank() {
  case "$1" in
    platform) echo 0 ;; tables) echo 1 ;; store) echo 2 ;; link) echo 3 ;;
    upload) echo 4 ;; editors) echo 5 ;; shell) echo 6 ;; *) echo "" ;;
  esac
}
status=0
cd "$root"
while IFS= read -r -d '' file; do
  own=$(rank "${file%%/*}")
  while IFS= read -r included; do
    theirs=$(rank "${included%%/*}")
    if [[ -n "$theirs" && "$theirs" -gt "$own" ]]; then
      echo "$file includes $included from a layer above" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform tables store link upload editors shell \( -name '*.h' -o -name '*.cpp' -o -name '*.def' \) -print0 2>/dev/null)
exit $status
