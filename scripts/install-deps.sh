#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Safe to run
# again: packages already present are not fetched a second time. ("locales"
# gives the locale sources from which a test compiles a comma-decimal locale;
# qt6-translations-l10n gives Qt's own dialog and button texts in Japanese;
# xdg-utils is the desktop's default handler through which the web buttons
# open their help pages, and dillo a small browser it hands them to; python3
# reads the CSV exports in the tests as the outside programs do. The web pages
# are checked in headless chromium; poppler-utils reads back the PDF it
# prints. Without a display the run command gives the program a desktop:
# jwm, a small window manager, and x0vncserver of tigervnc-scraping-server
# to view and steer it.)
set -euo pipefail
packages=(cmake make g++ pkg-config qt6-base-dev libqt6opengl6-dev qt6-charts-dev libgl-dev libgtest-dev libgmock-dev
          qt6-translations-l10n fonts-noto-cjk xvfb xauth locales xdg-utils dillo python3
          chromium poppler-utils jwm tigervnc-scraping-server)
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
