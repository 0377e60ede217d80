#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
#
# The Debian source package of both programs (debian/) and the binary
# packages built from it, in build/package/, as a distribution or a school's
# own repository builds them; then checks what goes out.
#
#   bash scripts/package.sh              all three steps below, on this machine
#   bash scripts/package.sh source       the upstream tarball of the tracked files
#                                        (without debian/) and the .dsc
#   bash scripts/package.sh binary DIR   installs the Build-Depends of the unpacked
#                                        source package DIR and builds it
#                                        (dpkg-buildpackage, offscreen tests in
#                                        dh_auto_test); the files land beside DIR
#   bash scripts/package.sh check        reuse lint, the menu entries and AppStream
#                                        metadata inside the package, lintian on
#                                        the .changes, .dsc and .debs: any error or
#                                        warning fails
#
# Every step sets SOURCE_DATE_EPOCH from the last commit (the one given wins),
# so that two builds of the same files are the same byte for byte.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$repo/build/package
step=${1:-all}

if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$repo" rev-parse --git-dir > /dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct)
fi
[ -n "${SOURCE_DATE_EPOCH:-}" ] && export SOURCE_DATE_EPOCH
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

source_package() {
  local version upstream tree
  version=$(dpkg-parsechangelog -l "$repo/debian/changelog" -S Version)
  upstream=${version%-*}
  tree=$out/schooltests-$upstream
  rm -rf "$out"
  mkdir -p "$tree"
  # The tracked files as they are in the work tree (a change not yet
  # committed goes in), in a fixed order, owner and time.
  (cd "$repo" && git ls-files -z -- . ':!:debian') |
    (cd "$repo" && tar --null -T - --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
      --numeric-owner --mode='u+rw,go+r,go-w' --transform="s,^,schooltests-$upstream/," -cf -) |
    xz -9 -T1 > "$out/schooltests_$upstream.orig.tar.xz"
  tar -xf "$out/schooltests_$upstream.orig.tar.xz" -C "$out"
  (cd "$repo" && git ls-files -z -- debian | tar --null -T - -cf -) | tar -xf - -C "$tree"
  (cd "$out" && dpkg-source -b "schooltests-$upstream")
}

binary_packages() {
  local tree
  tree=$(cd "$1" && pwd)
  [ -f "$tree/debian/control" ] || { echo "package: $tree is no unpacked source package" >&2; exit 2; }
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 build-dep -y -qq \
    --no-install-recommends "$tree"
  (cd "$tree" && dpkg-buildpackage -us -uc --jobs=auto)
}

check() {
  local changes deb unpacked
  changes=$(ls "$out"/schooltests_*.changes)
  (cd "$repo" && reuse lint)
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' RETURN
  for deb in "$out"/schooltests_*.deb; do
    dpkg-deb -x "$deb" "$unpacked"
  done
  sh "$repo/tests/package/validate_desktop_files.sh" "$unpacked"/usr/share/applications/*.desktop \
    "$unpacked"/usr/share/metainfo/*.metainfo.xml
  # Only an upload to the archive, with the bug that announces the package,
  # clears initial-upload-closes-no-bugs.
  lintian --fail-on error,warning --display-info --suppress-tags initial-upload-closes-no-bugs "$changes"
  echo "package: $(ls "$out"/*.dsc "$out"/*.deb)"
}

case "$step" in
  source) source_package ;;
  binary)
    [ $# -eq 2 ] || { echo "usage: $0 binary DIR" >&2; exit 2; }
    binary_packages "$2"
    ;;
  check) check ;;
  all)
    bash "$repo/scripts/setup.sh" none
    source_package
    binary_packages "$(ls -d "$out"/schooltests-*/)"
    check
    ;;
  *) echo "usage: $0 [source | binary DIR | check]" >&2; exit 2 ;;
esac
