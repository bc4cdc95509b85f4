#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (the
# check of the generated data runs the generators' ImageMagick, oggenc,
# espeak-ng, sox and, for the display font, python3-fonttools).
# Idempotent: does nothing when they are all present. Works as root, or
# through sudo otherwise. With --play it also installs what only a player's
# desktop uses (the file dialogs and the web browser hand-off).
#
#   tools/install-deps.sh [--play]
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev libogg-dev libvorbis-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool time
  fonts-dejavu-core fonts-dejavu-extra python3-fonttools
  imagemagick vorbis-tools espeak-ng sox
)
if [ "${1:-}" = "--play" ]; then
  packages+=(zenity xdg-utils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
