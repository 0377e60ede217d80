#!/bin/sh
# Runs a test program on a virtual X11 screen with a window manager, for the
# behaviour that only a real window system shows (taskbar hints, minimising).
set -eu
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox >/dev/null 2>&1 & wm=$!; sleep 1; "$@"; code=$?; kill $wm 2>/dev/null; exit $code' sh "$@"
