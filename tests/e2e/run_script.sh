#!/usr/bin/env bash
# Runs one driver script through the game and checks its output.
# usage: run_script.sh DRESSUP SCRIPT EXPECT WORKDIR
# EXPECT holds lines each of which must appear inside an output line, in that order;
# a first line "exit: N" sets the exit code the run must end with (0 otherwise).
# Beside SCRIPT, NAME.options holds more options for the game (@DIR@ stands for the script's folder),
# and NAME.before a script played first, as an earlier launch on the same data folder.
# When NAME.restart exists beside NAME.script, the game is started again on the same data folder
# and plays it; its output follows the first run's and the exit code is the last run's.
set -uo pipefail
dressup=$1 script=$2 expect=$3 workdir=$4
rm -rf "$workdir" && mkdir -p "$workdir"
out="$workdir/output.txt"
base=${script%.script}
options=()
if [[ -f "$base.options" ]]; then
  read -ra options < <(sed "s#@DIR@#$(dirname "$script")#g" "$base.options")
fi
if [[ -f "$base.before" ]]; then
  "$dressup" --headless --data-dir "$workdir/data" --seed 1 "${options[@]}" --script "$base.before" \
    >"$workdir/before.txt" 2>&1 || { echo "e2e: the earlier launch failed"; cat "$workdir/before.txt"; exit 1; }
fi
"$dressup" --headless --data-dir "$workdir/data" --seed 1 "${options[@]}" --script "$script" >"$out" 2>&1
rc=$?
if [[ -f "$base.restart" ]]; then
  echo "---- restart ----" >>"$out"
  "$dressup" --headless --data-dir "$workdir/data" --seed 1 "${options[@]}" --script "$base.restart" >>"$out" 2>&1
  rc=$?
fi
want_rc=0
mapfile -t expected <"$expect"
if ((${#expected[@]})) && [[ ${expected[0]} =~ ^exit:\ ([0-9]+)$ ]]; then
  want_rc=${BASH_REMATCH[1]}
  expected=("${expected[@]:1}")
fi
fail() {
  echo "e2e: $1"
  echo "---- output ----"
  cat "$out"
  exit 1
}
((rc == want_rc)) || fail "exit code $rc, expected $want_rc"
i=0
while IFS= read -r line && ((i < ${#expected[@]})); do
  [[ "$line" == *"${expected[$i]}"* ]] && ((i++))
done <"$out"
((i == ${#expected[@]})) || fail "missing (in order): ${expected[$i]}"
exit 0
