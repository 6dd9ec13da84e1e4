#!/bin/sh
# Starts the game in a window, or says how to run it without one.
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display found (DISPLAY is not set). To see the game without a window, run:"
  echo "  make demo    # plays 4 s headless and writes demo.png"
  exit 1
fi
bin="$1"; shift; exec "$bin" "$@"
