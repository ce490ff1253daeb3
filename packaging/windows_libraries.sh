#!/usr/bin/env bash
# Builds the C libraries the Windows game needs from Debian's own source packages,
# static, with mingw-w64: SDL2 for the game, zlib and libpng for the simulator's PNG
# frames, and with --bench Google Benchmark for quarn-bench.exe. Each is fetched with
# apt-get source and built once per build folder.
#   packaging/windows_libraries.sh BUILD_DIR [--bench]   installs into BUILD_DIR/libraries
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "$1")
toolchain=$PWD/packaging/windows/mingw-w64-x86_64.cmake
prefix=$build/libraries
mkdir -p "$build/sources" "$prefix"

# build_source PACKAGE [--target TARGET INSTALL_FUNCTION] CMAKE_OPTION...: the newest
# version of the Debian source package PACKAGE that the machine's suites can deliver
# (an index may name one its mirror no longer has), unless the build folder has it
# already. With --target only that target is built, and the function installs it,
# given the source tree and the build folder.
build_source() {
  local package=$1 target="" install=""
  shift
  if [ "${1:-}" = --target ]; then
    target=$2 install=$3
    shift 3
  fi
  local sources=$build/sources/$package stamp=$prefix/$package.built
  local versions version fetched=""
  versions=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq)
  [ -n "$versions" ] || { echo "No Debian source package $package" >&2; exit 1; }
  if [ -f "$stamp" ] && grep -qxF "$(cat "$stamp")" <<<"$versions"; then
    return 0
  fi
  for version in $versions; do
    rm -rf "$sources"
    mkdir -p "$sources"
    if (cd "$sources" && apt-get source -qq "$package=$version" >"$sources/fetch.log" 2>&1); then
      fetched=$version
      break
    fi
  done
  [ -n "$fetched" ] || { cat "$sources/fetch.log" >&2; exit 1; }
  echo "Building $package $fetched for Windows"
  local tree
  tree=$(find "$sources" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  cmake -S "$tree" -B "$sources/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@" >"$sources/configure.log" || { cat "$sources/configure.log"; exit 1; }
  cmake --build "$sources/build" -j"$(nproc)" ${target:+--target "$target"} \
    >"$sources/build.log" 2>&1 || {
    tail -n 40 "$sources/build.log"
    exit 1
  }
  if [ -n "$install" ]; then
    "$install" "$tree" "$sources/build"
  else
    cmake --install "$sources/build" >/dev/null
  fi
  echo "$fetched" >"$stamp"
}

build_source libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# zlib's DLL wants a resource file that Debian's source leaves out; the static
# library is all the simulator needs.
install_zlib() {
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$1/zlib.h" "$2/zconf.h" "$prefix/include/"
  cp "$2/libzlibstatic.a" "$prefix/lib/libz.a"
}
build_source zlib --target zlibstatic install_zlib
build_source libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
if [ "${2:-}" = --bench ]; then
  # Debian patches out the version from git and gives it as its rules do.
  build_source benchmark -DGIT_VERSION=1.7.1 -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_INSTALL_DOCS=OFF
fi
