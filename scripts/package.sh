#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from this tree (dpkg-buildpackage -us -uc -b)
# and holds it against lintian: an error fails, the warnings the README
# lists are the only ones left. The package and its build record end up
# in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
out=build/package
rm -rf "$out"
mkdir -p "$out"
dpkg-buildpackage -us -uc -b
# dpkg-buildpackage writes beside the source folder; keep the results here.
for f in ../tirvesk_"$version"_*.deb ../tirvesk-dbgsym_"$version"_*.*deb \
  ../tirvesk_"$version"_*.buildinfo ../tirvesk_"$version"_*.changes; do
  [ -e "$f" ] && mv "$f" "$out"/
done
debian/rules clean >/dev/null
lintian --fail-on error --info "$out"/tirvesk_"$version"_*.changes | tee "$out"/lintian.txt
echo "package: $(ls "$out"/*.deb | tr '\n' ' ')"
