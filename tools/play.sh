#!/bin/sh
# Starts the game in a window, or says how to see it without one.
bin="$1"
shift
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display to open a window on (DISPLAY is not set): run 'make demo' to play headless and write demo.png."
  exit 0
fi
exec "$bin" "$@"
