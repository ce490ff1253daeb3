#!/usr/bin/env bash
# quarn-level.exe from the Windows zip, under Wine, against the host's quarn-level:
# the demo city checks clean with status 0; on copies broken in generated ways
# (values that do not convert, keys deleted, repeated or written without "=",
# Ctrl-Z, vertical tabs and form feeds around values, picture numbers outside
# their lists, pictures missing) both print the same lines and end with the same
# status, the Windows one given the folder's path the Windows way (Z:\...\a city 3).
# The city map of the demo city is the same file from both.
# Usage: level_check_under_wine.sh ZIP HOST_QUARN_LEVEL OUT_FOLDER
set -uo pipefail
zip=$1 host_level=$2 out=$3
copies=8

rm -rf "$out"
mkdir -p "$out"
work=$out
source "$(dirname "$0")/wine_env.sh"
require_tools wine wineserver
trap end_wine EXIT
status=0
fail() {
  echo "FAILED: $*"
  status=1
}

unpack_zip "$zip"
make_wine_prefix || { echo "FAILED: the Wine prefix could not be made"; exit 1; }
# Both read values in the same regional settings, a decimal point.
export LC_ALL=C.UTF-8 LANG=C.UTF-8

# A host path the Windows way, on the drive Z: that every Wine prefix maps to "/".
# Not winepath: it is a Wine program of its own, and on a busy machine it now and
# then fails to start and prints Wine's error where the path should be.
windows_path() {
  local path=${1//\//\\}
  printf 'Z:%s' "$path"
}

# check_both NAME FOLDER: the check of a folder on both sides; leaves NAME-host.txt
# and NAME-windows.txt (line ends as the host's) and the statuses in $host_status
# and $windows_status.
check_both() {
  local name=$1 folder=$2
  "$host_level" check "$folder" >"$work/$name-host.txt" 2>&1
  host_status=$?
  (cd "$work/quarn" && wine quarn-level.exe check "$(windows_path "$folder")") \
    >"$work/$name-windows.raw" 2>&1
  windows_status=$?
  tr -d '\r' <"$work/$name-windows.raw" >"$work/$name-windows.txt"
}

check_both demo "$work/quarn"
if [ "$windows_status" -ne 0 ] || [ "$(cat "$work/demo-windows.txt")" != "no problems" ]; then
  fail "the demo city does not check clean under Wine (status $windows_status): $(head -5 "$work/demo-windows.txt")"
fi

# Three generated breakages of the level file FILE, chosen by SEED.
mutate_level() {
  local file=$1 seed=$2
  awk -v seed="$seed" '
    BEGIN { srand(seed); kinds = 9 }
    { sub(/\r$/, ""); line[NR] = $0 }
    END {
      for (m = 0; m < 3; m++) {
        n = 2 + int(rand() * (NR - 1)); kind = int(rand() * kinds)
        split(line[n], part, "=")
        if (index(line[n], "=") == 0) continue
        if (kind == 0) line[n] = part[1] "=12a"
        else if (kind == 1) line[n] = ""
        else if (kind == 2) line[n] = part[1]
        else if (kind == 3) line[n] = line[n] "\032"
        else if (kind == 4) line[n] = "\v" part[1] "\f=\f" substr(line[n], length(part[1]) + 2)
        else if (kind == 5) line[NR + 1 + m] = part[1] "=7"
        else if (kind == 6) line[n] = part[1] "=99999"
        else if (kind == 7) line[n] = part[1] "=clRed"
        else line[n] = part[1] "=-1"
      }
      for (i = 1; i <= NR + 3; i++) if (i in line) printf "%s\r\n", line[i]
    }' "$file" >"$file.new" && mv "$file.new" "$file"
}

pictures=("$work"/quarn/gfx/*/*.bmp)
for copy in $(seq "$copies"); do
  folder="$work/a city $copy"
  mkdir -p "$folder"
  cp -r "$work/quarn/levels" "$work/quarn/gfx" "$folder/"
  mutate_level "$folder/levels/test.ini" "$copy"
  picture=${pictures[$((copy * 37 % ${#pictures[@]}))]}
  rm "$folder/gfx/${picture#"$work/quarn/gfx/"}"
  check_both "copy-$copy" "$folder"
  if ! cmp -s "$work/copy-$copy-host.txt" "$work/copy-$copy-windows.txt"; then
    fail "copy $copy: quarn-level.exe under Wine and the host's quarn-level differ:"
    diff "$work/copy-$copy-host.txt" "$work/copy-$copy-windows.txt" | head -20
  elif [ "$host_status" -ne "$windows_status" ]; then
    fail "copy $copy: status $windows_status under Wine, $host_status on the host"
  fi
  [ "$host_status" -eq 1 ] || fail "copy $copy: status $host_status for a broken city"
  echo "copy $copy: $(tail -1 "$work/copy-$copy-host.txt") on both"
done

"$host_level" map "$work/quarn" --out "$work/map-host.png" --scale 0.25 \
  >"$work/map-host.txt" 2>&1 || fail "the host's map failed: $(cat "$work/map-host.txt")"
(cd "$work/quarn" && wine quarn-level.exe map "$(windows_path "$work/quarn")" \
  --out "$(windows_path "$work/map-windows.png")" --scale 0.25) >"$work/map-windows.txt" 2>&1
windows_status=$?
if [ "$windows_status" -ne 0 ] || ! cmp -s "$work/map-host.png" "$work/map-windows.png"; then
  fail "the city map under Wine (status $windows_status) is not the host's: $(cat "$work/map-windows.txt")"
fi
[ $status -eq 0 ] && echo "the demo city checks clean; $copies broken copies report the same lines"
exit $status
