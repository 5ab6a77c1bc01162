#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libsqlite3-dev sqlite3 libfluidsynth-dev fluidsynth libsdl2-dev timgm6mb-soundfont libgif-dev
  fonts-lxgw-wenkai fonts-noto-cjk rime-data-wubi python3-jieba fortunes-zh
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth file dpkg-dev qt6-qpa-plugins
  mingw-w64 wine64 wine libcups2-dev libasound2-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
