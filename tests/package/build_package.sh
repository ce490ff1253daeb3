#!/usr/bin/env bash
# Builds the Debian package from a build folder, as packaging/build-deb does, into OUT.
# Usage: build_package.sh BUILD_FOLDER OUT
set -euo pipefail
build=$1 out=$2
source "$(dirname "$0")/../support/skip.sh"
command -v dpkg-shlibdeps >/dev/null || skip_test "dpkg-shlibdeps (dpkg-dev) is not installed"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
