#!/usr/bin/env bash
# Builds the program and starts it in the demo application folder demo-app/,
# which gets a generated race week (served by the data-service stand-in) and
# the model package the first time. Under a machine without a display the
# program is started on a virtual display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
app="$PWD/demo-app"
mkdir -p "$app"
# The program's folder is its application folder, so the program runs from there.
cp build/kovalta "$app/kovalta"
# The two web buttons open the pages of the documentation in the program's folder.
rm -rf "$app/docs"
cp -r docs "$app/docs"
if [ ! -d "$app/JVLINK" ]; then
  echo "Writing a demo race week into $app"
  build/kovalta-demo --phase entries "$app"
fi
if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  display=":${KOVALTA_DISPLAY:-77}"
  echo "No display: starting the virtual display $display (Xvfb); take screenshots with e.g. 'import -display $display -window root shot.png'."
  Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
  export DISPLAY="$display"
  sleep 1
fi
exec "$app/kovalta"
