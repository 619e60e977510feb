#!/usr/bin/env bash
# The game's window under a virtual X server: a real mouse click, injected through XTest, must reach
# the button under it, the window must show the same pixels as a headless screenshot of the same
# scene, and closing the window must quit the game with its save written.
# usage: window_tap.sh DRESSUP XPROBE WORKDIR
set -euo pipefail
# Tall enough for a full-size 1080 x 1920 window, so that the window's screen is the headless one.
screen=1200x2000 name="window test"
source "$(dirname "$0")/window_common.sh" "$@"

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
