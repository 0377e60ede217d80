#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
# Runs a command on a virtual X11 screen with a window manager and a private
# session bus carrying its own accessibility bus, as a desktop with a screen
# reader has them; nothing of the machine's own buses is touched.
set -eu
exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
  openbox >/dev/null 2>&1 & wm=$!
  tries=0
  until wmctrl -m >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -le 600 ] || { echo "no window manager came up" >&2; kill $wm $bus 2>/dev/null; exit 1; }
    # On a busy machine the window manager may give up before the screen
    # answers it: start it again.
    kill -0 $wm 2>/dev/null || { openbox >/dev/null 2>&1 & wm=$!; }
    sleep 0.1
  done
  code=0
  "$@" || code=$?
  kill $wm $bus 2>/dev/null
  exit $code' sh "$@"
