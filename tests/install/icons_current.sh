#!/usr/bin/env bash
# The committed icons are what share/remake-icons makes with the snapshot
# tool of this build: the same files, byte for byte, and no others.
#   icons_current.sh SNAPSHOT_TOOL
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$root/share/remake-icons" "$1" "$scratch/icons" >/dev/null
if ! diff -r "$root/share/icons" "$scratch/icons"; then
  echo "the icons differ from what share/remake-icons makes: run it and commit them"
  exit 1
fi
echo "icons: $(find "$scratch/icons" -name '*.png' | wc -l) sizes as remade"
