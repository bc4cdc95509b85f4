#!/usr/bin/env bash
# Checks that the generated files committed under game/ are what their
# generators make today: runs every generator into a fresh temporary folder
# (tools/copy-fonts.sh, vantorra-assets, tools/make-screen-art.sh and, when
# oggenc, espeak-ng and sox are installed, tools/make-sounds.sh) and compares
# each file it writes with the one in game/, byte for byte. It also checks
# that game/README.md names every generated text file (their formats have no
# comments to say so in the file).
#
#   tools/check-generated.sh BUILD-DIR [--keep DIR]
#
# BUILD-DIR holds a built vantorra-assets and vantorra-headless. --keep DIR
# keeps what the generators wrote there, to look at or copy into game/. A
# file that differs fails the check unless `allowed` below lists it, with the
# reason. After changing a generator, run it into game/ (see README.md,
# "Generated data") and commit what it wrote.
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: tools/check-generated.sh BUILD-DIR [--keep DIR]}")
keep=""
[ "${2:-}" = "--keep" ] && keep=$(realpath -m "${3:?--keep needs a folder}")

# Files (paths under game/, or a folder ending in /) that may differ from or be
# missing in game/, each with its reason.
allowed=(
  "sfx-src/|vantorra-assets sound writes WAV files that tools/make-sounds.sh encodes; the game ships the Ogg files"
)

if [ -n "$keep" ]; then
  rm -rf "$keep"
  mkdir -p "$keep"
  fresh=$keep
  work=$(mktemp -d)
else
  work=$(mktemp -d)
  fresh=$work/game
  mkdir -p "$fresh"
fi
trap 'rm -rf "$work"' EXIT

cd "$repo"
# The fonts come first: some generators draw text with them.
tools/copy-fonts.sh "$fresh" >/dev/null
"$build/tools/vantorra-assets" --out "$fresh" >"$work/assets.log" 2>&1 || {
  cat "$work/assets.log"
  echo "vantorra-assets failed"
  exit 1
}
tools/make-screen-art.sh "$build" "$fresh" >/dev/null
sounds=yes
for tool in oggenc espeak-ng sox; do command -v "$tool" >/dev/null || sounds=""; done
if [ -n "$sounds" ]; then
  tools/make-sounds.sh "$build" "$fresh" >/dev/null
else
  echo "oggenc, espeak-ng or sox is missing: the sounds are not checked"
fi

reason_for() {
  local entry
  for entry in "${allowed[@]}"; do
    case "$1" in "${entry%%|*}"*) echo "${entry#*|}"; return 0 ;; esac
  done
  return 1
}

# The generated text files game/README.md names: its `...` spans that hold a
# slash (a path or a pattern such as data/levels/level-*.lvl).
mapfile -t listed < <(grep -o '`[^`]*/[^`]*`' game/README.md | tr -d '`')
named() {
  local pattern
  for pattern in "${listed[@]}"; do
    # shellcheck disable=SC2053  # the listed pattern is a glob
    [[ $1 == $pattern ]] && return 0
  done
  return 1
}

failed=0
checked=0
while IFS= read -r -d '' file; do
  f=${file#"$fresh"/}
  checked=$((checked + 1))
  if reason=$(reason_for "$f"); then
    continue
  elif [ ! -f "game/$f" ]; then
    echo "NOT COMMITTED  game/$f"
    failed=1
  elif ! cmp -s "$file" "game/$f"; then
    echo "DIFFERS        game/$f"
    failed=1
  fi
  case "$f" in
    *.png | *.jpg | *.ogg | *.wav | *.ttf) ;;
    *) named "$f" || {
      echo "NOT LISTED     game/$f is generated: name it in game/README.md"
      failed=1
    } ;;
  esac
done < <(find "$fresh" -type f -print0 | sort -z)

echo "generated data: $checked files made again, compared with game/"
for entry in "${allowed[@]}"; do echo "  allowed to differ: ${entry%%|*} (${entry#*|})"; done
if [ "$failed" != 0 ]; then
  echo "GENERATED DATA DIFFERS: run the generators into game/ and commit, or mend the generator"
  exit 1
fi
