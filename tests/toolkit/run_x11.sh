#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Runs a test program on a virtual X11 screen with a window manager, for the
# behaviour that only a real window system shows (taskbar hints, minimising,
# screenshots). X11_SCREEN sets the screen (1280x1024x24).
set -eu
# The test starts once the window manager answers, so that the first window
# is already managed.
exec xvfb-run -a -s "-screen 0 ${X11_SCREEN:-1280x1024x24}" sh -c '
  openbox >/dev/null 2>&1 & wm=$!
  tries=0
  until wmctrl -m >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -le 600 ] || { echo "no window manager came up" >&2; kill $wm 2>/dev/null; exit 1; }
    # On a busy machine the window manager may give up before the screen
    # answers it: start it again.
    kill -0 $wm 2>/dev/null || { openbox >/dev/null 2>&1 & wm=$!; }
    sleep 0.1
  done
  # A test may hold the window manager back (SIGSTOP) to stand for a busy
  # machine on which it answers late.
  WINDOW_MANAGER_PID=$wm "$@"; code=$?
  kill $wm 2>/dev/null
  exit $code' sh "$@"
