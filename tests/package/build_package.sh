#!/usr/bin/env bash
# Builds the Debian package from a build folder, as ./package does, into OUT.
# Usage: build_package.sh BUILD_FOLDER OUT
set -euo pipefail
build=$1 out=$2
if ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIPPED: dpkg-shlibdeps (dpkg-dev) is not installed"
  exit 77
fi
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
