# Debian packages Quarn needs, and functions that install the missing ones.
# Sourced by ./play, ./check, packaging/build-deb and packaging/build-web.

QUARN_BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libminizip-dev
  libfast-float-dev libcli11-dev)
QUARN_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libinih-dev clang
  libclang-rt-14-dev xvfb xauth xdotool x11-apps x11-utils libxdamage-dev openbox)
# Making the Debian package and checking it as Debian's tools do.
QUARN_PACKAGE_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream)
# The browser version: the compiler, its JavaScript parser, the static server, and
# the three engines its tests drive: Chromium, Firefox, and WebKit (WebKitGTK's
# driver and MiniBrowser on an Xvfb screen, the pointer moved by xdotool).
QUARN_WEB_PACKAGES=(emscripten node-acorn python3 chromium firefox-esr webkit2gtk-driver xvfb xdotool)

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

# The German locale, so that the tests read level values with a decimal comma as a
# German system does: Debian's locales, with de_DE.UTF-8 generated.
ensure_german_locale() {
  locale -a 2>/dev/null | grep -qx 'de_DE\.utf8' && return 0
  ensure_packages locales
  if [ "$(id -u)" -ne 0 ]; then
    echo "Quarn's tests need the German locale; make it with:" >&2
    echo "  sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && sudo locale-gen" >&2
    exit 1
  fi
  echo "Making the locale de_DE.UTF-8"
  sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
}

# The drivers of the browser tests and benchmarks from npm, at the versions pinned in
# their one lock file, tests/web/package-lock.json: playwright-core for Chromium,
# puppeteer-core for Firefox, selenium-webdriver for WebKit. They drive Debian's
# browsers and download none.
ensure_web_test_driver() {
  command -v npm >/dev/null || ensure_packages npm
  local lock=tests/web/package-lock.json installed=tests/web/node_modules/.package-lock.json
  local driver
  for driver in playwright-core puppeteer-core selenium-webdriver; do
    if [ ! -f "$installed" ] || ! cmp -s <(grep -A1 "\"node_modules/$driver\"" "$lock") \
      <(grep -A1 "\"node_modules/$driver\"" "$installed"); then
      echo "Installing the browser drivers (playwright-core, puppeteer-core, selenium-webdriver) from npm"
      (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
        npm ci --no-audit --no-fund --loglevel=error)
      return 0
    fi
  done
}

# Cross-compiling the game for Windows (packaging/build-windows), and running it and its tests under
# Wine on an Xvfb screen, reading its message box with tesseract and the programs'
# resources with icoutils.
QUARN_WINDOWS_PACKAGES=(mingw-w64 dpkg-dev wine64 xvfb xauth xdotool x11-apps tesseract-ocr
  tesseract-ocr-deu icoutils)

# Makes Debian's source packages available to apt-get source: a deb-src entry for
# every suite and component the machine already uses for its binary packages.
ensure_deb_src() {
  local dir=/etc/apt/sources.list.d
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list $dir/; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Quarn's Windows build needs Debian's source packages; add a deb-src line for your" >&2
    echo "suite and components to /etc/apt/sources.list, then run: sudo apt-get update" >&2
    exit 1
  fi
  echo "Adding deb-src entries for the suites in use ($dir/quarn-deb-src.*)"
  local file stanzas
  stanzas=$(for file in $dir/*.sources; do
    [ -e "$file" ] && sed -e 's/^Types:.*/Types: deb-src/' "$file" && echo
  done)
  printf '%s\n' "$stanzas" >$dir/quarn-deb-src.sources
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >$dir/quarn-deb-src.list
  fi
  apt-get update -qq
}
