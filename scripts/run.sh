#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Sets up, builds, and starts one of the programs: algotest or logictest.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-algotest}
case "$program" in
  algotest | logictest) ;;
  *) echo "usage: $0 algotest|logictest" >&2; exit 2 ;;
esac
# A release build without warnings as errors: a newer compiler's new warning
# must not keep a teacher from starting the program.
bash scripts/setup.sh release
exe="build/release/$program/$program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: starting $program on a virtual screen (xvfb-run); close it with Ctrl+C" >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe"
fi
exec "$exe"
