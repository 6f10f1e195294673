#!/usr/bin/env bash
# Scripted headless runs of the game end with "script: N passed, N failed" and exit 1 on a
# failed check; a bad script line stops the run before its first frame, naming the line.
set -uo pipefail
game="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A fresh data folder stops at the consent popup: runs that need "Main" agree first.
mapfile -t agree < <(grep -v '^#' "$root/data/scripts/consent-agree-all.txt")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME EXPECTED_CODE EXPECTED_TEXT SCRIPT_LINES...
case_() {
  local name="$1" code="$2" text="$3"
  shift 3
  printf '%s\n' "$@" > "$work/$name.txt"
  timeout 120 "$game" --headless --seed 1 --data-dir "$work/data-$name" \
    --script "$work/$name.txt" --frames 600 > "$work/$name.out" 2> "$work/$name.err"
  local got=$?
  if [[ $got -ne $code ]] || ! grep -qF -- "$text" "$work/$name.out" "$work/$name.err"; then
    echo "FAIL $name: exit $got (want $code), looking for: $text"
    sed 's/^/  out: /' "$work/$name.out"
    grep -i script "$work/$name.err" | sed 's/^/  err: /'
    failures=$((failures + 1))
  else
    echo "ok   $name: exit $got, $text"
  fi
}

case_ passing 0 "script: 3 passed, 0 failed" "${agree[@]}" \
  "0 wait-for UIManager 20" "0 expect UIManager active" "0.5 expect button_Nowhere inactive" \
  "1 press 10 10" "1.1 release"
case_ failed_expect 1 "script: 1 passed, 1 failed" "${agree[@]}" \
  "0 wait-for UIManager 20" "0.2 expect UIManager inactive"
case_ failed_pref 1 "script: 0 passed, 1 failed" "0.2 expect pref NoSuchEntry 1"
case_ timed_out_wait 1 "script: 0 passed, 1 failed" "0 wait-for button_Never 1" "2 back"
case_ missing_object 1 "script: 0 passed, 1 failed" "0.5 tap-object button_Nowhere"
case_ not_reached 1 "line 1: the run ended before this line was reached" "60 back"
case_ bad_line 2 "line 2: unknown action" "0 back" "1 jump"
if grep -q "frames," "$work/bad_line.out"; then
  echo "FAIL bad_line: the run went ahead"
  failures=$((failures + 1))
fi

# run_script NAME DIR FRAMES: a player script of tests/scripts on DIR passes every check.
run_script() {
  local script="$1" dir="$2" frames="$3"
  timeout 300 "$game" --headless --seed 1 --data-dir "$dir" \
    --script "$root/tests/scripts/$script.txt" --frames "$frames" > "$work/$script.out" 2>&1
  local got=$?
  local summary
  summary=$(grep "^script:" "$work/$script.out")
  if [[ $got -ne 0 || "$summary" != *", 0 failed" ]]; then
    echo "FAIL $script.txt: exit $got, $summary"
    grep -E "\[error\]|\[warning\]|tutorial:" "$work/$script.out" | sed 's/^/  /'
    failures=$((failures + 1))
  else
    echo "ok   $script.txt: exit $got, $summary"
  fi
}

# The tutorials on a fresh folder: the first played through, the second left after its gift.
played="$work/data-played"
run_script tutorial1 "$played" 3000
# The whole second tutorial on a copy; the folder itself is left after the gift.
cp -r "$played" "$work/data-all"
run_script tutorial2_all "$work/data-all" 7000
run_script tutorial2 "$played" 600
# The player scripts of the lobby and the heads-up display pass on the folder that played them.
for script in hud_climb lobby_back; do
  cp -r "$played" "$work/data-$script"
  run_script "$script" "$work/data-$script" 2400
done
exit $((failures > 0))
