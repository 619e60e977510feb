#!/usr/bin/env bash
# A stand-in full-screen ad in the window: the app is paused while it shows, yet its page counts
# down and a real mouse click (XTest) on its close button closes it, a watched rewarded ad paying
# its reward. Minimising and restoring the window while an ad shows leaves the app paused behind it,
# and an ad closed while the window is minimised pays only once the window is back.
# usage: window_ad_close.sh DRESSUP XPROBE WORKDIR
set -euo pipefail
# A 540 x 960 window (a quarter of the phone's pixels, so that a sanitizer build draws its frames in
# time); window pixels are screen pixels. The waits are long for the same reason.
screen=600x1000 name="window ad test"
source "$(dirname "$0")/window_common.sh" "$@"
long=120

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
wait_for "$work/window.txt" "on screen: rewarded ad" 1 $long
size=$("$xprobe" wait "$title" 10) || fail "the window did not open"
[[ "$size" == "540 x 960" ]] || fail "the window is $size, not 540 x 960"
# Paused behind the ad, the page still counts down.
echo "wait 2" >&3
echo "find Ad placeholder/Countdown" >&3
wait_for "$work/window.txt" "Ad placeholder/Countdown" 1 $long
"$xprobe" capture "$title" "$work/counting.png"
echo "wait 3.5" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad" 2 $long
"$xprobe" capture "$title" "$work/watched.png"
# Minimised and restored, the app stays paused behind the ad: the game has heard the pause and no
# resume (its data manager logs each).
"$xprobe" minimise "$title"
echo "frames 3" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad" 3 $long
"$xprobe" restore "$title"
"$xprobe" wait "$title" 10 >/dev/null || fail "the window did not come back"
echo "frames 3" >&3
echo "log" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad" 4 $long
grep -qF "[info] local data True" "$work/window.txt" || fail "the app did not pause behind the ad"
grep -qF "[info] local data False" "$work/window.txt" && fail "the restored window resumed the app behind the ad"

# The close button's centre is the screen point 490, 910 (from the bottom-left): window pixel
# 490, 50. A click beside it closes nothing.
"$xprobe" click "$title" 270 480
echo "frames 2" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad" 5 $long
"$xprobe" click "$title" 490 50
echo "frames 5" >&3
echo "ads" >&3
echo "log" >&3
wait_for "$work/window.txt" "on screen: no ad" 1 $long
grep -qF "ads: closed the rewarded ad, reward earned" "$work/window.txt" || fail "the click did not close the ad"
echo "wait 2" >&3
echo "events" >&3
wait_for "$work/window.txt" 'currency_gain {"amount":100,"name":"coin","reason":"ad_watch"}' 1 $long
"$xprobe" capture "$title" "$work/closed.png"

# A second ad, watched in full and closed while the window is minimised: no frame runs until the
# window is back, so the reward is paid only then.
echo "tap BuyMoreCoin/Panel/GetCoin" >&3
echo "frames 2" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: rewarded ad" 6 $long
"$xprobe" minimise "$title"
echo "wait 6" >&3
echo "ads close" >&3
echo "wait 2" >&3
echo "events" >&3
echo "ads" >&3
wait_for "$work/window.txt" "on screen: no ad" 2 $long
(($(grep -cF "ads: closed the rewarded ad, reward earned" "$work/window.txt") == 2)) ||
  fail "the second ad did not close"
(($(grep -cF currency_gain "$work/window.txt") == 1)) || fail "the game ran while the window was minimised"
"$xprobe" restore "$title"
"$xprobe" wait "$title" 10 >/dev/null || fail "the window did not come back"
echo "wait 2" >&3
echo "events" >&3
wait_for "$work/window.txt" 'currency_gain {"amount":100,"name":"coin","reason":"ad_watch"}' 2 $long
echo "quit" >&3
exec 3>&-
wait "$game" || fail "the game exited with $?"
grep -qF "made from a thread other than the main one" "$work/window-err.txt" && fail "an engine call came from another thread"
exit 0
