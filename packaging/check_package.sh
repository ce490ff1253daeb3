#!/usr/bin/env bash
# Checks a Quarn package as Debian's tools see it: lintian reports no error, the
# menu entry and the AppStream metainfo validate. Prints lintian's remarks.
# Usage: check_package.sh DEB
set -euo pipefail
deb=$1
source "$(dirname "$0")/../tests/support/skip.sh"
for tool in lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || skip_test "$tool is not installed"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
desktop-file-validate "$work"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/usr/share/metainfo/*.metainfo.xml
# Run as root, lintian first says it would rather not be; nothing else is dropped.
lintian --fail-on error --display-info --pedantic "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: no errors"
