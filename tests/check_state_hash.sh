#!/usr/bin/env bash
# Fails when one seed does not give one state hash from two runs of the game.
set -euo pipefail
root="$1"; game="$2"
for seed in 1 4; do
  first=$("$root/scripts/state-hash" "$game" "$seed" 900)
  second=$("$root/scripts/state-hash" "$game" "$seed" 900)
  if [[ "$first" != "$second" ]]; then
    echo "seed $seed: state hash $first, then $second"
    exit 1
  fi
  echo "seed $seed: state hash $first, twice"
done
