#!/usr/bin/env bash
# Fails when engine/ includes a header of a game folder.
set -u
root="$1"
hits=$(grep -rnE '#include +"(core|hero|battle|ui|Assets|app)/' "$root/engine" || true)
if [[ -n "$hits" ]]; then
  echo "engine/ must not include game code:"
  echo "$hits"
  exit 1
fi
echo "engine/ includes no game code"
