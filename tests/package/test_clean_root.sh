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
# 2. in a second copy of the root scripts/setup.sh installs its list and
#    builds the release preset, alongside the package builds;
# 3. piuparts installs, removes and purges the binary package of the first
#    build in a copy of the bare root, alongside the second build; then here
#    scripts/package.sh check (lintian and the rest) on the packages of the
#    first build, which go to build/package/.
# A package missing from debian/control or from setup.sh fails here.
#
# The bare root is made once per CI run (.ci/run removes it first) and kept
# as build/cleanroot/base.tar.gz for the later steps and for piuparts.
# Downloaded packages come through this machine's apt cache, as they would
# from the archive. Needs root.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
work=$repo/build/cleanroot
base=$work/base.tar.gz
root=$work/root
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
# The package's version, and the upstream part that names its source tree.
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}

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
  # dpkg there syncs no file it unpacks: a root thrown away at the end of
  # the run needs none, and the syncs of a few thousand files stall every
  # other process on the disk, the test suites that run beside this among
  # them (as Debian's own container images do).
  echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
  tar -C "$root" -czf "$base" .
}

# Runs a command as root inside the root ROOT, in a mount namespace of its
# own, so that nothing stays mounted when it ends; CACHE is its apt download
# directory.
in_root_at() {
  unshare --mount --propagation private -- bash -euo pipefail -c '
    root=$1; cache=$2; shift 2
    mount -t proc proc "$root/proc"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount --bind "$cache" "$root/var/cache/apt/archives"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
      SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" DEBIAN_FRONTEND=noninteractive "$@"
  ' in_root "$@"
}

# The package builds' root downloads through this machine's apt cache.
in_root() {
  in_root_at "$root" /var/cache/apt/archives "$@"
}

# A fresh copy of the bare root at DIR.
fresh_root() {
  rm -rf "$1"
  mkdir -p "$1"
  tar -C "$1" -xzf "$base"
}

build_twice() {
  local dir
  for dir in first second; do
    mkdir -p "$root/build/$dir"
    in_root dpkg-source -x "/build/in/schooltests_$version.dsc" "/build/$dir/schooltests-$upstream"
  done
  clock in_root bash "/build/first/schooltests-$upstream/scripts/package.sh" binary "/build/first/schooltests-$upstream"
  # piuparts, which waits mostly on the disk, runs on the first build's
  # package while the second build keeps the processors busy.
  local debs=("$root"/build/first/schooltests_*.deb)
  piuparts_run "${debs[0]}" > "$work/piuparts.log" 2>&1 &
  piuparts_pid=$!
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

# The package builds' root gets what a Debian buildd has, then the
# Build-Depends of the package: all that is installed when it builds.
prepare_build_root() {
  mkdir -p "$root/build/in"
  cp build/package/*.dsc build/package/*.tar.xz "$root/build/in/"
  in_root apt-get -qq update
  in_root apt-get -y -qq install --no-install-recommends build-essential dpkg-dev > /dev/null
  in_root dpkg-source -x "/build/in/schooltests_$version.dsc" /build/in/tree > /dev/null
  in_root apt-get -y -qq build-dep --no-install-recommends /build/in/tree > /dev/null
}

# scripts/setup.sh in a second fresh root, with a download directory of its
# own (the machine's downloaded packages linked in), so that its apt-get
# never waits on the build root's.
setup_in_root() {
  local cache=$work/setup-cache
  fresh_root "$setup_root"
  mkdir -p "$cache/partial" "$setup_root/src"
  find /var/cache/apt/archives -maxdepth 1 -name '*.deb' -exec cp -l -t "$cache" {} + 2> /dev/null ||
    find /var/cache/apt/archives -maxdepth 1 -name '*.deb' -exec cp -t "$cache" {} +
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$setup_root/src"
  clock in_root_at "$setup_root" "$cache" bash /src/scripts/setup.sh release
  rm -rf "$setup_root" "$cache"
}

# piuparts' default run, without recommends, on the package DEB.
piuparts_run() {
  local mirror started=$SECONDS
  mirror=$(archive)
  piuparts --basetgz="$base" --distribution=bookworm --mirror="$mirror main" "$1"
  echo "clean root: piuparts took $((SECONDS - started)) s"
}

# Waits for a step run alongside, shows the end of its log (all of it if it
# failed) and fails with it.
await() {
  local pid=$1 name=$2 log=$3 code=0
  wait "$pid" || code=$?
  if [ "$code" = 0 ]; then
    tail -n 3 "$log"
  else
    cat "$log"
    echo "clean root: $name failed ($code)" >&2
    exit "$code"
  fi
}

[ "$(id -u)" -eq 0 ] || { echo "clean root: needs root (debootstrap, chroot)" >&2; exit 1; }
setup_root=$work/setup-root
[ -f "$base" ] || clock make_base
# Steps run alongside do not outlive a failure.
trap 'kill $(jobs -p) 2> /dev/null || true' EXIT
clock bash scripts/package.sh source
fresh_root "$root"
clock prepare_build_root
# The set-up root installs (mostly disk and network) while the package
# builds (processors); each step's time is its own, not the sum.
setup_in_root > "$work/setup.log" 2>&1 &
setup_pid=$!
clock build_twice
await "$piuparts_pid" piuparts "$work/piuparts.log"
await "$setup_pid" "setup.sh in the root" "$work/setup.log"
clock bash scripts/package.sh check
rm -rf "$root"
