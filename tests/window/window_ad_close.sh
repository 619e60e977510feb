#!/usr/bin/env bash
# A stand-in full-screen ad in the window: the app is paused while it shows, yet its page counts
# down and a real mouse click (XTest) on its close button closes it, a watched rewarded ad paying
# its reward; the banner shows as a strip at the bottom edge, below the game.
# usage: window_ad_close.sh DRESSUP XPROBE WORKDIR
set -euo pipefail
dressup=$1 xprobe=$2 work=$3
if [[ -z "${WINDOW_TEST_XVFB:-}" ]]; then
  # A display of its own for a 540 x 960 window (a quarter of the phone's pixels, so that a sanitizer
  # build draws its frames in time); window pixels are screen pixels.
  WINDOW_TEST_XVFB=1 exec xvfb-run -a -s "-screen 0 600x1000x24" bash "$0" "$@"
fi
title="Dress-up"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
rm -rf "$work" && mkdir -p "$work"

fail() {
  echo "window ad test: $1"
  for f in "$work"/*.txt; do echo "---- $f"; cat "$f"; done
  exit 1
}

# Waits up to two minutes (a sanitizer build draws slowly) for the COUNT-th line holding TEXT in FILE.
wait_for() {
  local count=${3:-1}
  for _ in $(seq 1200); do
    (( $(grep -cF "$2" "$1" || true) >= count )) && return 0
    sleep 0.1
  done
  fail "no '$2' (x$count) in $1"
}

mkfifo "$work/commands"
"$dressup" --data-dir "$work/data" --script "$work/commands" >"$work/window.txt" 2>"$work/window-err.txt" &
game=$!
exec 3>"$work/commands"
# The start-up reaches the lobby and the networks fill; the buy-more-coin popup's ad is asked for.
echo "wait 6" >&3
echo "load BuyMoreCoin" >&3
echo "wait 1" >&3
echo "tap BuyMoreCoin/Panel/GetCoin" >&3
echo "frames 2" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad"
size=$("$xprobe" wait "$title" 10) || fail "the window did not open"
[[ "$size" == "540 x 960" ]] || fail "the window is $size, not 540 x 960"
# Paused behind the ad, the page still counts down.
echo "wait 2" >&3
echo "find Ad placeholder/Countdown" >&3
wait_for "$work/window.txt" "Ad placeholder/Countdown"
"$xprobe" capture "$title" "$work/counting.png"
echo "wait 3.5" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad" 2
"$xprobe" capture "$title" "$work/watched.png"

# The close button's centre is the screen point 490, 910 (from the bottom-left): window pixel
# 490, 50. A click beside it closes nothing.
"$xprobe" click "$title" 270 480
echo "frames 2" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad" 3
"$xprobe" click "$title" 490 50
echo "frames 5" >&3
echo "ads" >&3
echo "log" >&3
wait_for "$work/window.txt" "on screen: no ad"
grep -qF "ads: closed the rewarded ad, reward earned" "$work/window.txt" || fail "the click did not close the ad"
echo "wait 2" >&3
echo "events" >&3
wait_for "$work/window.txt" 'currency_gain {"amount":100,"name":"coin","reason":"ad_watch"}'
"$xprobe" capture "$title" "$work/closed.png"
echo "quit" >&3
exec 3>&-
wait "$game" || fail "the game exited with $?"
grep -qF "made from a thread other than the main one" "$work/window-err.txt" && fail "an engine call came from another thread"
exit 0
