#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Safe to run
# again: packages already present are not fetched a second time.
set -euo pipefail
packages=(cmake make g++ pkg-config qt6-base-dev libqt6opengl6-dev qt6-charts-dev libgl-dev libgtest-dev libgmock-dev
          fonts-noto-cjk xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
