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
