#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Validates menu entries (*.desktop) and AppStream metadata (*.metainfo.xml).
# The built files (ctest), the files inside the package (scripts/package.sh
# check) and the installed ones (test_installed.sh) all go through this one
# check.
set -eu
status=0
for file in "$@"; do
  case $file in
    *.desktop) desktop-file-validate "$file" || status=1 ;;
    *.metainfo.xml) appstreamcli validate --no-net --explain "$file" || status=1 ;;
    *) echo "$0: $file is neither a menu entry nor AppStream metadata" >&2; exit 2 ;;
  esac
done
exit $status
