#!/usr/bin/env bash
# The game's window under a virtual X server: a real mouse click, injected through XTest, must reach
# the button under it, the window must show the same pixels as a headless screenshot of the same
# scene, and closing the window must quit the game with its save written.
# usage: window_tap.sh DRESSUP XPROBE WORKDIR
set -euo pipefail
dressup=$1 xprobe=$2 work=$3
if [[ -z "${WINDOW_TEST_XVFB:-}" ]]; then
  # A display of its own, whatever the machine has: tall enough for a full-size 1080 x 1920 window,
  # so that the window's screen is the headless one.
  WINDOW_TEST_XVFB=1 exec xvfb-run -a -s "-screen 0 1200x2000x24" bash "$0" "$@"
fi
title="Dress-up"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
rm -rf "$work" && mkdir -p "$work"

fail() {
  echo "window test: $1"
  for f in "$work"/*.txt; do echo "---- $f"; cat "$f"; done
  exit 1
}

# Waits up to ten seconds for a line holding TEXT in FILE.
wait_for() {
  for _ in $(seq 100); do
    grep -qF "$2" "$1" && return 0
    sleep 0.1
  done
  fail "no '$2' in $1"
}

"$dressup" --headless --data-dir "$work/headless-data" --script - >"$work/headless.txt" 2>&1 <<SCRIPT
load UiTestScene
frames 2
tap UiTestScene/Canvas/ButtonA
frames 5
screenshot $work/headless.png
SCRIPT

mkfifo "$work/commands"
"$dressup" --data-dir "$work/window-data" --script "$work/commands" >"$work/window.txt" 2>"$work/window-err.txt" &
game=$!
exec 3>"$work/commands"
echo "load UiTestScene" >&3
echo "frames 2" >&3
echo "find UiTestScene/Canvas/ButtonA" >&3
wait_for "$work/window.txt" "activeInHierarchy"
size=$("$xprobe" wait "$title" 10) || fail "the window did not open"
[[ "$size" == "1080 x 1920" ]] || fail "the window is $size, not 1080 x 1920"
# ButtonA's centre is the screen point 270, 1260 (from the bottom-left): window pixel 270, 660.
"$xprobe" click "$title" 270 660
echo "frames 5" >&3
echo "log" >&3
wait_for "$work/window.txt" "ButtonA clicked (1)"
"$xprobe" capture "$title" "$work/window.png"

# Closing the window quits the app as a phone's quit does: the save is written on the way out.
echo "state" >&3
wait_for "$work/window.txt" '"coin"'
rm "$work/window-data/data.varnu"
"$xprobe" close "$title"
echo "frames 600" >&3
exec 3>&-
wait "$game" || fail "the game exited with $?"
[[ -f "$work/window-data/data.varnu" ]] || fail "closing the window did not write the save"
"$xprobe" compare "$work/headless.png" "$work/window.png" || fail "the window does not show the headless frame"
