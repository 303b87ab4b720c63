#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
set -eu
packages=(
  build-essential cmake pkg-config
  googletest libgtest-dev
  libsdl2-dev libsdl2-ttf-dev libx11-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libfontconfig-dev fonts-ipafont-gothic
  libfluidsynth-dev timgm6mb-soundfont
)
# `install-deps.sh clang`: also clang with its sanitizer and fuzzer run-times, for
# tools/sanitize.sh and tools/fuzz.sh.
if [ "${1:-}" = clang ]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
