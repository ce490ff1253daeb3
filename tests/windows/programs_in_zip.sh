#!/usr/bin/env bash
# The programs of the Windows zip as Explorer sees them, read back from the files
# with wrestool (Debian's icoutils) and objdump: quarn.exe and quarn-level.exe each
# carry the tank icon exactly as quarn-artgen draws it (16, 32, 48 and 256 pixels),
# a version resource naming the product, version, program and licence, and an
# application manifest (per-monitor DPI awareness v2, supported Windows versions,
# common controls 6, the code page left to the system); both are stripped.
# Usage: programs_in_zip.sh ZIP ICO OBJDUMP VERSION OUT_FOLDER
set -uo pipefail
zip=$1 ico=$2 objdump=$3 version=$4 out=$5

rm -rf "$out"
mkdir -p "$out"
work=$out
source "$(dirname "$0")/wine_env.sh"
require_tools wrestool icotool strings
status=0
fail() {
  echo "FAILED: $*"
  status=1
}

unpack_zip "$zip"
icotool -l "$ico" >"$work/artgen-icon.txt"
for size in 16 32 48 256; do
  grep -q -- "--width=$size --height=$size --bit-depth=32" "$work/artgen-icon.txt" ||
    fail "quarn-artgen's icon has no ${size}-pixel picture: $(cat "$work/artgen-icon.txt")"
done

# name=VALUE pairs of the version resource's strings, one a line.
version_strings() {
  strings -el "$1" | awk 'NR > 1 && prev != "" { print prev "=" $0 } { prev = $0 }'
}

for program in quarn quarn-level; do
  exe=$work/quarn/$program.exe
  [ -f "$exe" ] || { fail "the zip holds no $program.exe"; continue; }
  wrestool -l "$exe" >"$work/$program-resources.txt" 2>&1

  # The icon group, rebuilt as an .ico file, is byte for byte quarn-artgen's
  # (wrestool pads the file it rebuilds with zeros).
  wrestool -x -t 14 "$exe" >"$work/$program.ico" 2>"$work/$program-icon.err"
  cmp -s -n "$(stat -c %s "$ico")" "$work/$program.ico" "$ico" ||
    fail "$program.exe: its icon is not quarn-artgen's (kept as $work/$program.ico; resources: $(tr '\n' ' ' <"$work/$program-resources.txt"))"

  wrestool -x --raw -t 16 "$exe" >"$work/$program-version.bin" 2>/dev/null
  version_strings "$work/$program-version.bin" >"$work/$program-version.txt"
  for expected in "ProductName=Quarn" "ProductVersion=$version" "FileVersion=$version" \
    "OriginalFilename=$program.exe" "FileDescription=Quarn" "LegalCopyright=.*MIT licence"; do
    grep -q "^$expected" "$work/$program-version.txt" ||
      fail "$program.exe: no $expected in its version resource: $(tr '\n' ';' <"$work/$program-version.txt")"
  done

  wrestool -x --raw -t 24 -n 1 "$exe" >"$work/$program.manifest" 2>/dev/null
  manifest=$work/$program.manifest
  for expected in '<dpiAwareness[^>]*>PerMonitorV2' '<dpiAware[^>]*>true/pm' \
    'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' \
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    'requestedExecutionLevel level="asInvoker"'; do
    tr -d '\n' <"$manifest" | grep -q -- "$expected" ||
      fail "$program.exe: its manifest lacks $expected (kept as $manifest)"
  done
  grep -q activeCodePage "$manifest" &&
    fail "$program.exe: its manifest sets the code page; the level file is read in the system's"

  # Stripped: no symbol table, no debug sections.
  "$objdump" -t "$exe" >"$work/$program-symbols.txt" 2>&1
  grep -q "no symbols" "$work/$program-symbols.txt" ||
    fail "$program.exe has a symbol table ($(wc -l <"$work/$program-symbols.txt") lines)"
  "$objdump" -h "$exe" >"$work/$program-sections.txt"
  grep -q '\.debug_' "$work/$program-sections.txt" &&
    fail "$program.exe has debug sections: $(grep -o '\.debug_[a-z]*' "$work/$program-sections.txt" | tr '\n' ' ')"
  echo "$program.exe: $(($(stat -c %s "$exe") / 1024)) KiB, icon, version $version and manifest"
done
exit $status
