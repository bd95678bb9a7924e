#!/usr/bin/env bash
# Tells whether a KOVALTA already runs from the application folder APP (a
# process whose program is APP/kovalta). When one does, it prints the
# program's own lock words and where the running program's windows are (its
# display, its X cookie, its VNC address), and exits 1; else it exits 0 and
# prints nothing. The run command asks this before it builds or copies
# anything, so a second run command leaves the running program and its
# folder as they are.
#
#   bash scripts/demo-in-use.sh demo-app
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: bash scripts/demo-in-use.sh APP" >&2
  exit 2
fi
app="$(cd "$1" 2>/dev/null && pwd -P)" || exit 0  # no folder: nothing runs from it
program="$app/kovalta"

for exe in /proc/[0-9]*/exe; do
  target="$(readlink "$exe" 2>/dev/null)" || continue
  # A program replaced on disk while it runs reads "<path> (deleted)".
  [ "$target" = "$program" ] || [ "$target" = "$program (deleted)" ] || continue
  pid="${exe#/proc/}"
  pid="${pid%/exe}"
  setting() { { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | sed -n "s/^$1=//p" | head -n 1; }
  echo "フォルダ $app/ では、すでにKOVALTAが動いています。同じフォルダでは一つしか動かせませんので、このプログラムは終了します。動いているプログラムの画面を使って下さい。"
  echo "(the program runs as process $pid)"
  display="$(setting DISPLAY)"
  if [ -n "$display" ]; then
    echo "Its display: $display"
    cookie="$(setting XAUTHORITY)"
    [ -n "$cookie" ] && echo "The display's X cookie: $cookie (another program of this user reaches the display with DISPLAY=$display XAUTHORITY=$cookie)"
  else
    echo "It runs without a display (platform: $(setting QT_QPA_PLATFORM))."
  fi
  vnc="$(setting KOVALTA_VNC_ADDRESS)"
  [ -n "$vnc" ] && echo "Its VNC server: $vnc"
  exit 1
done
exit 0
