#!/usr/bin/env bash
# check_layering.sh ROOT: fails when a layer includes a layer above it, or names the display
# outside ui/. Layers, bottom up: engine, core, the SDK (Assets/Quorvex), hero, battle, ui, app.
#
# An include is resolved the way the compiler does: first next to the including file, then
# from the include roots (the repository root, and Assets/Quorvex for the SDK's own paths
# such as "Tracking/QuorvexTracker.h"). Includes that resolve to no layer (system and
# third-party headers) are not checked.
set -u
root="${1:?usage: check_layering.sh ROOT}"
root="${root%/}"

# What each layer must not include. The SDK reaches only the engine.
declare -A forbidden=(
  [engine]="core sdk hero battle ui app"
  [core]="sdk hero battle ui app"
  [sdk]="core hero battle ui app"
  [hero]="battle ui app"
  [battle]="ui app"
  [ui]="app"
  [app]=""
)
# The display belongs to ui/: no layer below it names its manager.
no_display="engine core hero battle Assets"

declare -A folder=([engine]=engine/ [core]=core/ [sdk]=Assets/ [hero]=hero/ [battle]=battle/
                   [ui]=ui/ [app]=app/)

# The SDK's top folders, by which its own include paths start.
declare -A sdk_top=()
for d in "$root"/Assets/Quorvex/*/; do
  [[ -d "$d" ]] || continue
  d="${d%/}"
  sdk_top["${d##*/}"]=1
done

# Sets `layer` to the layer of a path relative to the root ("" when none).
layer_of() {
  case "$1" in
    engine/*) layer=engine ;;
    core/*) layer=core ;;
    Assets/*) layer=sdk ;;
    hero/*) layer=hero ;;
    battle/*) layer=battle ;;
    ui/*) layer=ui ;;
    app/*) layer=app ;;
    *) layer="" ;;
  esac
}

# Sets `normal` to a relative path with "." and ".." collapsed.
normalize() {
  local -a parts=() out=()
  local IFS=/ p
  read -ra parts <<<"$1"
  for p in "${parts[@]}"; do
    case "$p" in
      "" | .) ;;
      ..) if ((${#out[@]})); then unset 'out[${#out[@]}-1]'; else out+=(".."); fi ;;
      *) out+=("$p") ;;
    esac
  done
  normal="${out[*]}"
}

# Sets `layer` to the layer an include of `file` (relative to the root) reaches.
target_of() {
  local file="$1" inc="$2" dir=.
  [[ "$file" == */* ]] && dir="${file%/*}"
  if [[ -e "$root/$dir/$inc" ]]; then
    if [[ "$inc" == *..* || "$inc" == ./* ]]; then
      normalize "$dir/$inc"
      layer_of "$normal"
    else
      layer_of "$dir/$inc"
    fi
    return
  fi
  local top="${inc%%/*}"
  if [[ "$inc" == */* && -n "${sdk_top[$top]:-}" ]]; then
    layer=sdk
    return
  fi
  normalize "$inc"
  layer_of "$normal"
}

failures=0
checked=0
report() {
  echo "layering: $1"
  failures=$((failures + 1))
}

sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl')
for from in engine core sdk hero battle ui app; do
  dir="${folder[$from]}"
  [[ -d "$root/$dir" ]] || continue
  checked=$((checked + $(find "$root/$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
                           -o -name '*.cc' -o -name '*.inl' \) | wc -l)))
  [[ -n "${forbidden[$from]}" ]] || continue
  while IFS= read -r hit; do
    hit="${hit#"$root"/}"
    file="${hit%%:*}"
    rest="${hit#*:}"
    text="${rest#*:}"
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\"\>]+)[\"\>] ]] || continue
    target_of "$file" "${BASH_REMATCH[1]}"
    [[ -n "$layer" && "$layer" != "$from" ]] || continue
    for bad in ${forbidden[$from]}; do
      [[ "$layer" == "$bad" ]] && report "$dir must not include ${folder[$layer]}: $hit"
    done
  done < <(grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include' "$root/$dir" | sort)
done

for dir in $no_display; do
  [[ -d "$root/$dir" ]] || continue
  while IFS= read -r hit; do
    [[ -n "$hit" ]] || continue
    report "only ui/ names UIManager: ${hit#"$root"/}"
  done < <(grep -rnw "${sources[@]}" UIManager "$root/$dir" | sort)
done

if ((failures)); then
  echo "layering: $failures offending line(s)"
  exit 1
fi
echo "layering: $checked files checked; every layer includes only the layers below it"
