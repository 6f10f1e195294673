#!/usr/bin/env bash
# The skill demo: every weapon-skill asset is cast with each bubble count its weapon reaches
# (3 for sword, spear and claw assets, 4 for the epic ones, 5 for the god skill), every cast
# prints one line, one seed gives the same lines twice, and another demo name exits 2.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() { "$game" --headless --demo skills --seed 1 --data-dir "$dir/$1" --log-level off; }
run a >"$dir/first"
run b >"$dir/second"
casts=$(grep -c '^demo: [A-Z0-9_]* b=[0-9]: [0-9]* hits, [0-9.]* damage, [0-9]* frames' "$dir/first")
if [[ "$casts" != 52 ]] || ! grep -q '^demo: skills: 52 casts$' "$dir/first"; then
  echo "expected 52 cast lines, found $casts"; cat "$dir/first"; exit 1
fi
if ! diff "$dir/first" "$dir/second"; then
  echo "one seed, two outputs"; exit 1
fi
for hit in "SWORD_SKILL_ACTIVE1 b=1" "SPEAR_SKILL_ACTIVE1 b=3" "CLAW_SKILL_ACTIVE2 b=2" \
           "EPIC_SKILL_2 b=4" "GOD_SKILL b=5"; do
  if grep -q "^demo: $hit: 0 hits" "$dir/first"; then echo "$hit hit nothing"; exit 1; fi
done
set +e
"$game" --headless --demo nope --data-dir "$dir/c" >/dev/null 2>&1
code=$?
set -e
if [[ "$code" != 2 ]]; then echo "--demo nope exited $code, not 2"; exit 1; fi
echo "skill demo: $casts casts, the same twice; an unknown demo exits 2"
