#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Installs what building, testing and looking at the programs need on a
# Debian 12 machine, then configures and builds with the given preset.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-ci}
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev libvulkan-dev
  libjpeg-dev libxcb1-dev
  fonts-wine fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth imagemagick xdotool wmctrl openbox
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus dbus-x11
  weston qt6-wayland
  dpkg-dev lintian reuse appstream desktop-file-utils
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}"
fi

cmake --preset "$preset"
cmake --build --preset "$preset"
