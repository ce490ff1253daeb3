#!/usr/bin/env bash
# Fetches Debian's minizip source package (apt-get source, which needs a deb-src line:
# ensure_deb_src in packaging/packages.sh) into FOLDER unless it is there already, and
# prints the folder that holds its unzip.c. The builds that cannot use the system's
# libminizip build it from there with the game (QUARN_MINIZIP_SOURCE): Windows, which
# has none, and the fuzzers, which instrument it.
#   packaging/minizip_source.sh FOLDER
set -euo pipefail
dest=$(realpath -m "$1")
found() { find "$dest" -mindepth 2 -maxdepth 2 -name unzip.c -printf '%h\n' 2>/dev/null | head -n 1; }
if [ -z "$(found)" ]; then
  rm -rf "$dest"
  mkdir -p "$dest"
  (cd "$dest" && apt-get source -qq minizip >"$dest/fetch.log" 2>&1) || {
    cat "$dest/fetch.log" >&2
    exit 1
  }
fi
tree=$(found)
[ -n "$tree" ] || { echo "Debian's minizip source holds no unzip.c" >&2; exit 1; }
echo "$tree"
