#!/bin/sh
# Packs a game folder's levels and gfx into one gzip'd tar archive for the site,
# reproducibly: names sorted, no owners, no times.
# Usage: pack_game_folder.sh GAME_FOLDER ARCHIVE
set -eu
cd "$1"
tar --format=ustar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - levels gfx |
  gzip -9n >"$2.tmp"
mv "$2.tmp" "$2"
