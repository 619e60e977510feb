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

out="$work/window.txt"
# Waits for the COUNT-th answer of `ads` that the rewarded ad is on screen.
ad_on_screen() {
  wait_for "$out" "on screen: rewarded ad" "$1" $long
}

start_game "$work/data"
# The start-up reaches the lobby and the networks fill; the buy-more-coin popup's ad is asked for.
send "wait 6" "load BuyMoreCoin" "wait 1" "tap BuyMoreCoin/Panel/GetCoin" "frames 2" "ads"
ad_on_screen 1
wait_window "540 x 960"
# Paused behind the ad, the page still counts down.
send "wait 2" "find Ad placeholder/Countdown"
wait_for "$out" "Ad placeholder/Countdown" 1 $long
"$xprobe" capture "$title" "$work/counting.png"
send "wait 3.5" "ads"
ad_on_screen 2
"$xprobe" capture "$title" "$work/watched.png"
# Minimised and restored, the app stays paused behind the ad: the game has heard the pause and no
# resume (its data manager logs each).
"$xprobe" minimise "$title"
send "frames 3" "ads"
ad_on_screen 3
restore_window
send "frames 3" "log" "ads"
ad_on_screen 4
grep -qF "[info] local data True" "$out" || fail "the app did not pause behind the ad"
grep -qF "[info] local data False" "$out" && fail "the restored window resumed the app behind the ad"

# The close button's centre is the screen point 490, 910 (from the bottom-left): window pixel
# 490, 50. A click beside it closes nothing.
"$xprobe" click "$title" 270 480
send "frames 2" "ads"
ad_on_screen 5
"$xprobe" click "$title" 490 50
send "frames 5" "ads" "log"
wait_for "$out" "on screen: no ad" 1 $long
grep -qF "ads: closed the rewarded ad, reward earned" "$out" || fail "the click did not close the ad"
send "wait 2" "events"
wait_for "$out" 'currency_gain {"amount":100,"name":"coin","reason":"ad_watch"}' 1 $long
"$xprobe" capture "$title" "$work/closed.png"

# A second ad, watched in full and closed while the window is minimised: no frame runs until the
# window is back, so the reward is paid only then.
send "tap BuyMoreCoin/Panel/GetCoin" "frames 2" "ads"
ad_on_screen 6
"$xprobe" minimise "$title"
send "wait 6" "ads close" "wait 2" "events" "ads"
wait_for "$out" "on screen: no ad" 2 $long
(($(grep -cF "ads: closed the rewarded ad, reward earned" "$out") == 2)) ||
  fail "the second ad did not close"
(($(grep -cF currency_gain "$out") == 1)) || fail "the game ran while the window was minimised"
restore_window
send "wait 2" "events"
wait_for "$out" 'currency_gain {"amount":100,"name":"coin","reason":"ad_watch"}' 2 $long
end_game "quit"
grep -qF "made from a thread other than the main one" "$work/window-err.txt" && fail "an engine call came from another thread"
exit 0
