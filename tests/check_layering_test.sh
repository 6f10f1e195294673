#!/usr/bin/env bash
# check_layering_test.sh CHECKER FIXTURE: the layering check passes on the clean fixture tree
# and fails, naming the rule and the line, once any one forbidden include is planted in a copy.
set -u
checker="${1:?usage: check_layering_test.sh CHECKER FIXTURE}"
fixture="${2:?usage: check_layering_test.sh CHECKER FIXTURE}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}

run_check() {
  output="$(bash "$checker" "$1" 2>&1)"
  status=$?
}

run_check "$fixture"
[[ $status -eq 0 ]] || fail "the clean fixture fails: $output"
[[ "$output" == "layering: "*" files checked; "* ]] || fail "no one-line summary: $output"

# Planted file | its content | the message expected.
plants=(
  "hero/Planted.h|#include \"battle/Floor.h\"|hero/ must not include battle/: hero/Planted.h:1:"
  "core/Planted.h|#include \"Tracking/Tracker.h\"|core/ must not include Assets/: core/Planted.h:1:"
  "core/Planted.cpp|#include \"hero/Hero.h\"|core/ must not include hero/"
  "engine/core/Planted.h|#include \"core/Game.h\"|engine/ must not include core/"
  "engine/Planted.h|#  include <hero/Hero.h>|engine/ must not include hero/"
  "engine/Planted.cpp|#include \"Tracking/Tracker.h\"|engine/ must not include Assets/"
  "Assets/Quorvex/Tracking/Planted.h|#include \"core/Game.h\"|Assets/ must not include core/"
  "Assets/Quorvex/Planted.h|#include \"battle/Floor.h\"|Assets/ must not include battle/"
  "battle/Planted.h|#include \"ui/Screen.h\"|battle/ must not include ui/"
  "ui/Planted.h|#include \"app/Options.h\"|ui/ must not include app/"
  "hero/deep/Planted.h|#include \"../../battle/Floor.h\"|hero/ must not include battle/"
  "core/Planted.h|void show(UIManager& ui);|only ui/ names UIManager: core/Planted.h:1:"
  "battle/Planted.cpp|UIManager::instance();|only ui/ names UIManager"
)
for plant in "${plants[@]}"; do
  IFS='|' read -r file content expected <<<"$plant"
  rm -rf "$work/tree"
  cp -r "$fixture" "$work/tree"
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '%s\n' "$content" >"$work/tree/$file"
  run_check "$work/tree"
  [[ $status -eq 1 ]] || fail "$file ($content): exit $status, expected 1"
  [[ "$output" == *"$expected"* ]] || fail "$file ($content): no \"$expected\" in: $output"
  [[ "$output" == *"layering: 1 offending line(s)"* ]] || fail "$file: more than the plant: $output"
done

# Allowed includes that look close to forbidden ones.
allowed=(
  "core/Planted.h|#include \"items/Parts.h\""
  "hero/Planted.h|#include \"Tracking/Tracker.h\""
  "ui/Planted.h|class UIManagerDisplay; class UIManager;"
  "core/Planted.h|class UIManagerDisplayless;"
  "app/Planted.cpp|#include \"battle/Floor.h\""
)
for plant in "${allowed[@]}"; do
  IFS='|' read -r file content <<<"$plant"
  rm -rf "$work/tree"
  cp -r "$fixture" "$work/tree"
  printf '%s\n' "$content" >"$work/tree/$file"
  run_check "$work/tree"
  [[ $status -eq 0 ]] || fail "$file ($content) is allowed but fails: $output"
done

[[ $failed -eq 0 ]] && echo "layering check: clean tree passes, every planted include fails"
exit $failed
