#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Checks that every tracked C++ file is laid out as .clang-format says, with
# the clang-format that scripts/setup.sh installs (Debian 12's); names each
# place that differs. Run by the test suite (clang_format) in a git clone;
# `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cpp.in')
((${#files[@]})) || { echo "check-format: no C++ files tracked here" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
