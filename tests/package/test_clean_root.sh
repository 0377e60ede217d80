#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
#
# What a school's administrator or a distribution meets, tried in a Debian 12
# root that has never seen the project (debootstrap --variant=minbase, from
# the archive this machine's apt uses):
# 1. the source package (scripts/package.sh source, made here) is built
#    there with nothing but its Build-Depends installed, offscreen tests
#    included, and built again without the tests: both builds must give the
#    same packages byte for byte;
# 2. in the same root scripts/setup.sh installs its list and builds the
#    release preset;
# 3. here: scripts/package.sh check (lintian and the rest) on the packages
#    of the first build, which go to build/package/, and piuparts installs,
#    removes and purges the binary package in a copy of the bare root.
# A package missing from debian/control or from setup.sh fails here.
#
# The bare root is made once per CI run and kept as build/cleanroot/base.tar.gz
# for the later steps (and for piuparts); .ci/run removes it first. Downloaded
# packages come through this machine's apt cache, as they would from the
# archive. Needs root.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
work=$repo/build/cleanroot
base=$work/base.tar.gz
root=$work/root
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

clock() {
  local started=$SECONDS
  "$@"
  echo "clean root: '$*' took $((SECONDS - started)) s"
}

# The Debian archive of this machine's apt: the deb822 paragraphs and
# one-line entries of sources.list(.d) that point at Debian's own archive.
debian_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    case "$file" in
      *.sources) awk -v RS= -v ORS='\n\n' '/URIs:[^\n]*debian\.org\/debian(-security)?[ \n\/]/' "$file" ;;
      *) grep -E '^deb .*debian\.org/debian(-security)?[ /]' "$file" || true ;;
    esac
  done
}

# The main archive among them, for debootstrap and piuparts.
archive() {
  local mirror
  mirror=$(debian_sources | grep -oE 'https?://[^ ]*debian\.org/debian/?( |$)' | head -n 1 | tr -d ' ')
  [ -n "$mirror" ] || { echo "clean root: no Debian archive in this machine's apt sources" >&2; exit 1; }
  echo "$mirror"
}

make_base() {
  local mirror
  mirror=$(archive)
  rm -rf "$work"
  mkdir -p "$work"
  debootstrap --variant=minbase --cache-dir=/var/cache/apt/archives bookworm "$root" "$mirror" > "$work/debootstrap.log"
  rm -f "$root"/etc/apt/sources.list
  debian_sources > "$root/etc/apt/sources.list.d/debian.sources"
  # Services that packages would start stay down in a root that is no system.
  printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"
  tar -C "$root" -czf "$base" .
}

# Runs a command as root inside a fresh copy of the bare root, in a mount
# namespace of its own, so that nothing stays mounted when it ends.
in_root() {
  unshare --mount --propagation private -- bash -euo pipefail -c '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount --bind /var/cache/apt/archives "$root/var/cache/apt/archives"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
      SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" DEBIAN_FRONTEND=noninteractive "$@"
  ' in_root "$root" "$@"
}

fresh_root() {
  rm -rf "$root"
  mkdir -p "$root"
  tar -C "$root" -xzf "$base"
}

build_twice() {
  local version upstream dir
  version=$(dpkg-parsechangelog -l debian/changelog -S Version)
  upstream=${version%-*}
  mkdir -p "$root/build/in"
  cp build/package/*.dsc build/package/*.tar.xz "$root/build/in/"
  in_root apt-get -qq update
  # The build helpers of a Debian buildd, then the Build-Depends of the
  # package: all that is installed when it builds.
  in_root apt-get -y -qq install --no-install-recommends build-essential dpkg-dev > /dev/null
  for dir in first second; do
    mkdir -p "$root/build/$dir"
    in_root dpkg-source -x "/build/in/schooltests_$version.dsc" "/build/$dir/schooltests-$upstream"
  done
  clock in_root bash "/build/first/schooltests-$upstream/scripts/package.sh" binary "/build/first/schooltests-$upstream"
  clock in_root env DEB_BUILD_OPTIONS=nocheck bash "/build/second/schooltests-$upstream/scripts/package.sh" binary \
    "/build/second/schooltests-$upstream"
  local deb differ=0
  for deb in "$root"/build/first/*.deb; do
    if ! cmp "$deb" "$root/build/second/${deb##*/}"; then
      differ=1
      if command -v diffoscope > /dev/null; then
        diffoscope "$deb" "$root/build/second/${deb##*/}" || true
      fi
    fi
  done
  [ "$differ" = 0 ] || { echo "clean root: the two builds differ" >&2; exit 1; }
  echo "clean root: both builds give the same $(ls "$root"/build/first/*.deb | wc -l) packages"
  cp "$root"/build/first/*.deb "$root"/build/first/*.changes "$root"/build/first/*.buildinfo \
    "$root"/build/first/*.dsc "$root"/build/first/*.tar.xz build/package/
}

setup_in_root() {
  mkdir -p "$root/src"
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$root/src"
  in_root bash /src/scripts/setup.sh release
}

# piuparts' default run, without recommends, on the package of the first build.
piuparts_run() {
  local mirror
  mirror=$(archive)
  piuparts --basetgz="$base" --distribution=bookworm --mirror="$mirror main" \
    "$(ls build/package/schooltests_*.deb)"
}

[ "$(id -u)" -eq 0 ] || { echo "clean root: needs root (debootstrap, chroot)" >&2; exit 1; }
[ -f "$base" ] || clock make_base
clock bash scripts/package.sh source
fresh_root
clock build_twice
clock setup_in_root
clock bash scripts/package.sh check
clock piuparts_run
rm -rf "$root"
