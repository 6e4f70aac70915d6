#!/usr/bin/env bash
# Unpacks the data.tar.gz of Debian's libcgal-demo (fetched by
# tools/fetch-debian-data into ROOT) beside it, once, and runs the meshes
# table over it.
#   cgal_meshes.sh TABLE ROOT
set -eu
table=$1
root=$2
data=$root-meshes
if [ ! -f "$data/.unpacked" ]; then
  work=$(mktemp -d "$root-meshes.XXXXXX")
  tar -xzf "$root/usr/share/doc/libcgal-dev/data.tar.gz" -C "$work"
  touch "$work/.unpacked"
  rm -rf "$data"
  mv "$work" "$data"
fi
exec "$table" "$data/data"
