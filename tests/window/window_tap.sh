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

start_game "$work/window-data"
send "load UiTestScene" "frames 2" "find UiTestScene/Canvas/ButtonA"
wait_for "$work/window.txt" "activeInHierarchy"
wait_window "1080 x 1920"
# ButtonA's centre is the screen point 270, 1260 (from the bottom-left): window pixel 270, 660.
"$xprobe" click "$title" 270 660
send "frames 5" "log"
wait_for "$work/window.txt" "ButtonA clicked (1)"
"$xprobe" capture "$title" "$work/window.png"

# Closing the window quits the app as a phone's quit does: the save is written on the way out.
send "state"
wait_for "$work/window.txt" '"coin"'
rm "$work/window-data/data.varnu"
"$xprobe" close "$title"
end_game "frames 600"
[[ -f "$work/window-data/data.varnu" ]] || fail "closing the window did not write the save"
"$xprobe" compare "$work/headless.png" "$work/window.png" || fail "the window does not show the headless frame"
