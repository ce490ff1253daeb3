# Debian packages Quarn needs, and a function that installs the missing ones.
# Sourced by ./play, ./check and ./package.

QUARN_BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev
  libpng-dev fonts-dejavu-core)
QUARN_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libinih-dev clang
  libclang-rt-14-dev xvfb xauth xdotool x11-apps libxdamage-dev)
# Making the Debian package and checking it as Debian's tools do.
QUARN_PACKAGE_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream)

# Installs the given packages where missing: with apt-get when run as root,
# otherwise prints the one command to run and stops.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Quarn needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}
