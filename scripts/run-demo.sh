#!/usr/bin/env bash
# Builds the program and starts it in the demo application folder demo-app/.
# The first run writes a generated race week there (served by the
# data-service stand-in) and unpacks the demo model package, so that the main
# window opens ready for the weekly road, with its green package label.
# Without a display the program gets a virtual one (Xvfb) that ends with it.
#
#   KOVALTA_DISPLAY=:78 bash scripts/run-demo.sh   the virtual display's number (default :77)
#   DISPLAY=:0 bash scripts/run-demo.sh            an existing display instead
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
  echo "Writing a demo race week into $app, and the results of the four weeks before it (a minute or two)"
  build/kovalta-demo --phase entries --past-weeks 4 "$app"
fi
# The model package unpacks into the folder of its program; the program only
# offers to start it, so the first run does it here once. Removing OPTION1N/
# brings the program's own first-time message back.
if [ ! -d "$app/OPTION1N" ] && [ -x "$app/ZURAVO.EXE" ]; then
  echo "Unpacking the demo model package into $app/OPTION1N"
  (cd "$app" && ./ZURAVO.EXE)
fi

xvfb_pid=""
stop_virtual_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap stop_virtual_display EXIT
trap 'exit 130' INT TERM
if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  number="${KOVALTA_DISPLAY:-:77}"
  number=":${number#:}"
  echo "No display: starting the virtual display $number (Xvfb); it ends with the program."
  Xvfb "$number" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  # Ready when its socket is there (or give up after ten seconds).
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X${number#:}" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb $number did not start (display in use? set KOVALTA_DISPLAY)"; exit 1; }
    sleep 0.1
  done
  export DISPLAY="$number"
fi
# Not exec: this script stays to end the virtual display when the program ends.
status=0
"$app/kovalta" || status=$?
exit "$status"
