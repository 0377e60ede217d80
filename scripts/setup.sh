#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Installs what building, testing and looking at the programs need on a
# Debian 12 machine, then configures and builds with the given preset
# ("none": installs only).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-ci}
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libvulkan-dev
  libjpeg-dev libxcb1-dev libsimdjson-dev qt6-tools-dev qt6-l10n-tools
  fonts-wine fonts-dejavu-core fonts-dejavu-extra
  qt6-translations-l10n locales
  xvfb xauth imagemagick xdotool wmctrl openbox x11-utils x11-xkb-utils python3-xlib
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus dbus-x11
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  weston qt6-wayland
  dpkg-dev debhelper lintian reuse appstream desktop-file-utils
  debootstrap piuparts
  clang-14 libclang-rt-14-dev clang-format
  strace gdb libreoffice-calc-nogui chromium poppler-utils
  python3-fusepy fuse3 sshfs openssh-server
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}"
fi

# A Russian session, as at school, for looking at the programs with Qt's own
# texts translated (LANG=ru_RU.UTF-8).
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  "${as_root[@]}" sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  "${as_root[@]}" locale-gen
fi

[ "$preset" = none ] && exit 0
cmake --preset "$preset"
cmake --build --preset "$preset"
