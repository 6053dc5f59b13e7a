#!/usr/bin/env bash
# Builds the .deb from an existing build folder and checks what desktops and Debian's tools
# read of it: lintian (no errors), the metainfo (appstreamcli) and the desktop entry.
# Usage: check-package.sh [BUILD_DIR]   (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
appstreamcli validate --no-net packaging/org.example.narekon.metainfo.xml
(cd "$build" && rm -f narekon_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/narekon_*.deb)
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
dpkg-deb -x "$deb" "$staged"
desktop-file-validate "$staged/usr/share/applications/narekon.desktop"
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -q '^E:' <<<"$report"; then
  echo "$report"
  echo "package: lintian reports errors"
  exit 1
fi
[ -n "$report" ] && echo "$report"
echo "package: $(basename "$deb") clean of lintian errors, metainfo and desktop entry valid"
