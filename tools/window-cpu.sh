#!/bin/sh
# Measures the CPU use of the game's window, in % of one core over ten seconds, for a run,
# a paused run, the lobby and a minimised window, with each renderer given (default: SDL's
# software renderer, OpenGL, and the game's own choice). Needs Xvfb, openbox and xdotool;
# the GL figures are Mesa's llvmpipe on a machine without a GPU.
#   tools/window-cpu.sh build/zorvane [software opengl default]
# CASES="paused lobby" measures only those; SIZE=1080x1920 sizes the window's drawable
# area to that many pixels (on a screen made large enough).
bin=${1:?usage: $0 ZORVANE [RENDERER ...]}
shift
[ $# -gt 0 ] || set -- software opengl default
display=:93
screen=1920x1080
if [ -n "$SIZE" ]; then
  w=${SIZE%x*} h=${SIZE#*x}
  screen=$((w + 200))x$((h + 200))
fi
Xvfb $display -screen 0 ${screen}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# A data folder past the first start (the language asked, the consent given), so that the
# lobby case measures the lobby and not the language view of a fresh install.
started=$(mktemp -d)
printf '%s\n' 'tick 148' 'mouse down 362 411' 'mouse up 362 411' 'tick 10' \
  'mouse down 100 580' 'mouse up 100 580' 'mouse down 100 760' 'mouse up 100 760' \
  'tick 100' 'expect nmView Lobby' |
  "$bin" --headless --data-dir "$started" --script - >/dev/null ||
  echo "the first start did not reach the lobby" >&2

measure() {  # renderer case
  data=$(mktemp -d)
  cp -r "$started/." "$data"
  case $2 in
    lobby) args= ;;  # the cover, then the lobby it opens
    *) args="--dev-run --autopilot" ;;  # steered, so that no fall restarts the run
  esac
  if [ "$1" = default ]; then unset SDL_RENDER_DRIVER; else export SDL_RENDER_DRIVER=$1; fi
  "$bin" --data-dir "$data" $args >/dev/null 2>&1 &
  game=$!
  sleep 7  # past the run's start, when a pause is taken
  window=$(xdotool search --sync --pid $game | head -1)
  [ -n "$SIZE" ] && xdotool windowsize --sync "$window" "$w" "$h"
  case $2 in
    paused) xdotool windowactivate --sync "$window"; xdotool key Escape ;;
    minimised) xdotool windowminimize --sync "$window" ;;
  esac
  sleep 2
  t0=$(awk '{print $14 + $15}' /proc/$game/stat)
  sleep 10
  t1=$(awk '{print $14 + $15}' /proc/$game/stat)
  kill $game
  wait $game 2>/dev/null
  rm -rf "$data"
  printf '%-9s %-10s %3d %%\n' "$1" "$2" $(((t1 - t0) / 10))
}

for renderer in "$@"; do
  for what in ${CASES:-run paused lobby minimised}; do measure "$renderer" "$what"; done
done
kill $wm $xvfb
rm -rf "$started"
