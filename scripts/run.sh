#!/usr/bin/env bash
# Sets up, builds, and starts one of the programs: algotest or logictest.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-algotest}
case "$program" in
  algotest | logictest) ;;
  *) echo "usage: $0 algotest|logictest" >&2; exit 2 ;;
esac
bash scripts/setup.sh ci
exe="build/ci/$program/$program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: starting $program on a virtual screen (xvfb-run); close it with Ctrl+C" >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe"
fi
exec "$exe"
