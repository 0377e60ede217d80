#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Sets up, builds, and runs the whole test suite headless, in the ci build or
# in the one a preset names (asan: under the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
bash scripts/setup.sh "$preset"
ctest --preset "$preset"
