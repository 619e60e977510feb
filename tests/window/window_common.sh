# What the window tests share; sourced with the test's own arguments, after it has set `screen` (the
# virtual display's size, WxH) and `name` (how its failures start).
# usage: source window_common.sh DRESSUP XPROBE WORKDIR
dressup=$1 xprobe=$2 work=$3
if [[ -z "${WINDOW_TEST_XVFB:-}" ]]; then
  # A display of its own, whatever the machine has.
  WINDOW_TEST_XVFB=1 exec xvfb-run -a -s "-screen 0 ${screen}x24" bash "$0" "$@"
fi
title="Dress-up"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
rm -rf "$work" && mkdir -p "$work"

fail() {
  echo "$name: $1"
  for f in "$work"/*.txt; do echo "---- $f"; cat "$f"; done
  exit 1
}

# Waits up to SECONDS (10) for the COUNT-th (first) line holding TEXT in FILE.
# usage: wait_for FILE TEXT [COUNT] [SECONDS]
wait_for() {
  local count=${3:-1} seconds=${4:-10}
  for _ in $(seq $((seconds * 10))); do
    (($(grep -cF "$2" "$1" || true) >= count)) && return 0
    sleep 0.1
  done
  fail "no '$2' (x$count) in $1"
}

# Starts the game in its window on the data folder DATA, reading driver commands from a pipe that
# `send` writes; what it prints goes to $work/window.txt, its errors to $work/window-err.txt.
# usage: start_game DATA
start_game() {
  mkfifo "$work/commands"
  "$dressup" --data-dir "$1" --script "$work/commands" >"$work/window.txt" 2>"$work/window-err.txt" &
  game=$!
  exec 3>"$work/commands"
}

# Sends each argument to the game as one driver command.
# usage: send COMMAND...
send() {
  printf '%s\n' "$@" >&3
}

# Waits for the game's window and fails unless it is SIZE ("W x H").
# usage: wait_window SIZE
wait_window() {
  local size
  size=$("$xprobe" wait "$title" 10) || fail "the window did not open"
  [[ "$size" == "$1" ]] || fail "the window is $size, not $1"
}

# Restores the minimised window and waits for it to be back.
restore_window() {
  "$xprobe" restore "$title"
  "$xprobe" wait "$title" 10 >/dev/null || fail "the window did not come back"
}

# Ends the driver's commands (after COMMAND, when given) and waits for the game to exit by itself.
# usage: end_game [COMMAND]
end_game() {
  (($# == 0)) || send "$1"
  exec 3>&-
  wait "$game" || fail "the game exited with $?"
}
