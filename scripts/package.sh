#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
#
# Sets up, builds the release preset and makes the Debian package in
# build/package/ (the same as `cmake --workflow --preset deb`), then checks
# what goes out with it: the licence of every source file (reuse lint), the
# menu entries and AppStream metadata, and the package itself (lintian; an
# error fails, warnings are shown).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release
cpack --preset deb
deb=$(ls -t build/package/*.deb | head -n 1)

reuse lint
for entry in build/release/*/data/*.desktop; do
  desktop-file-validate "$entry"
done
appstreamcli validate --no-net build/release/*/data/*.metainfo.xml
lintian --fail-on error --display-info "$deb"
echo "package: $deb"
