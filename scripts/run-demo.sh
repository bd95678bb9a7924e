#!/usr/bin/env bash
# Builds the program and starts it in the demo application folder demo-app/.
# The first run writes a generated race week there (served by the
# data-service stand-in) and unpacks the demo model package, so that the main
# window opens ready for the weekly road, with its green package label.
# Without a display the program gets a desktop of its own (virtual display,
# window manager, VNC server on localhost) that ends with it: see
# scripts/with-display.sh for its settings.
# While a program runs from the folder, the command changes nothing: it says
# where the running program is and ends with status 1.
#
#   KOVALTA_DISPLAY=:78 bash scripts/run-demo.sh   the virtual display's number (default :77)
#   KOVALTA_VNC=0 bash scripts/run-demo.sh         no VNC server
#   DISPLAY=:0 bash scripts/run-demo.sh            an existing display instead
#   KOVALTA_APP_DIR=DIR bash scripts/run-demo.sh   another application folder (default demo-app/)
#   KOVALTA_BUILD_DIR=DIR bash scripts/run-demo.sh the program of another build folder
#                                                  (built elsewhere; default build/, built here)
set -euo pipefail
cd "$(dirname "$0")/.."
app="${KOVALTA_APP_DIR:-$PWD/demo-app}"
mkdir -p "$app"
app="$(cd "$app" && pwd -P)"
# Before anything else: the running program's file must not be copied over.
bash scripts/demo-in-use.sh "$app"
bash scripts/install-deps.sh
if [ -z "${KOVALTA_BUILD_DIR:-}" ]; then
  bash scripts/build.sh
fi
build="${KOVALTA_BUILD_DIR:-build}"
# Once more: a program may have started from the folder while this one built.
bash scripts/demo-in-use.sh "$app"
# The program's folder is its application folder, so the program runs from there.
cp "$build/kovalta" "$app/kovalta"
# The two web buttons open the pages of the documentation in the program's folder.
rm -rf "$app/docs"
cp -r docs "$app/docs"
if [ ! -d "$app/JVLINK" ]; then
  echo "Writing a demo race week into $app, and the results of the four weeks before it (a minute or two)"
  "$build/kovalta-demo" --phase entries --past-weeks 4 "$app"
fi
# The model package unpacks into the folder of its program; the program only
# offers to start it, so the first run does it here once. Removing OPTION1N/
# brings the program's own first-time message back.
if [ ! -d "$app/OPTION1N" ] && [ -x "$app/ZURAVO.EXE" ]; then
  (cd "$app" && ./ZURAVO.EXE)
fi

# Without a display, scripts/with-display.sh gives the program a desktop of
# its own (virtual display, window manager, VNC server) that ends with it.
exec bash scripts/with-display.sh "$app/kovalta"
