#!/usr/bin/env bash
# Runs a command on a display. With DISPLAY set, the command runs there as it
# is. Without one, the command gets a desktop of its own for its lifetime:
#  - a virtual display (Xvfb) that takes only clients holding its own X
#    authority cookie (made with xauth in a private folder, given to the
#    command, the window manager and the VNC server through XAUTHORITY),
#  - a small window manager (jwm: title bars to move windows by, close
#    buttons, a task bar to bring a window back to the front),
#  - a VNC server that takes connections from this machine only
#    (X0tigervnc -localhost, of tigervnc-scraping-server); its address is printed. From another machine
#    connect through an SSH tunnel (see the README).
# When the command ends, the VNC server, the window manager and the display
# end with it, and so does every program the command started on the desktop
# (a browser and its helpers, detached from the command).
#
#   KOVALTA_DISPLAY=:78      the virtual display's number (default :77)
#   KOVALTA_SCREEN=1366x768  its size (default 1600x1000)
#   KOVALTA_VNC=0            no VNC server
#   KOVALTA_VNC_PORT=5901    the VNC server's port (default 5900 + the display number)
#
#   bash scripts/with-display.sh demo-app/kovalta
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: bash scripts/with-display.sh COMMAND [ARGUMENT...]" >&2
  exit 2
fi
if [ -n "${DISPLAY:-}" ] || [ "${QT_QPA_PLATFORM:-}" = "offscreen" ]; then
  exec "$@"
fi

number="${KOVALTA_DISPLAY:-:77}"
number=":${number#:}"
screen="${KOVALTA_SCREEN:-1600x1000}"
started=()  # process ids, in the order started
desktop="kovalta-desktop-$$-$RANDOM"
stop_started() {
  # What the program started on the desktop (a browser with its helpers,
  # detached from the program) carries the desktop's mark in its environment.
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid="${environ#/proc/}"
    pid="${pid%/environ}"
    [ "$pid" = "$$" ] && continue
    if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "KOVALTA_DESKTOP=$desktop"; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  # The VNC server and the window manager first, the display they use last.
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
  if [ -n "${runtime_dir:-}" ]; then rm -rf "$runtime_dir"; fi
  if [ -n "${auth_dir:-}" ]; then rm -rf "$auth_dir"; fi
  if [ -n "${config_dir:-}" ]; then rm -rf "$config_dir"; fi
}
trap stop_started EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -e "/tmp/.X11-unix/X${number#:}" ] || [ -e "/tmp/.X${number#:}-lock" ]; then
  echo "The display $number is in use; choose another with KOVALTA_DISPLAY=:NN." >&2
  exit 1
fi
echo "No display: starting the virtual display $number (${screen}) with a window manager; they end with the program."
# The display's cookie: only the programs started here hold it, so no other
# user of the machine can connect to the display (the file is private to this
# user and goes with the desktop).
auth_dir="$(mktemp -d)"
XAUTHORITY="$auth_dir/Xauthority"
export XAUTHORITY
(umask 077 && : >"$XAUTHORITY")
xauth -q -f "$XAUTHORITY" add "$number" MIT-MAGIC-COOKIE-1 "$(mcookie)"
Xvfb "$number" -screen 0 "${screen}x24" -nolisten tcp -auth "$XAUTHORITY" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do
  [ -S "/tmp/.X11-unix/X${number#:}" ] && break
  if ! kill -0 "${started[0]}" 2>/dev/null; then
    echo "Xvfb $number did not start." >&2
    exit 1
  fi
  sleep 0.1
done
export DISPLAY="$number"
# The desktop's programs want a private runtime folder; it goes with the desktop.
# Its browser is dillo, small and content to run as root (a browser that
# refuses root would leave the help buttons without a page).
if [ -z "${XDG_CONFIG_HOME:-}" ] && command -v dillo >/dev/null; then
  XDG_CONFIG_HOME="$(mktemp -d)"
  export XDG_CONFIG_HOME
  config_dir="$XDG_CONFIG_HOME"
  printf '[Default Applications]\ntext/html=dillo.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  runtime_dir="$XDG_RUNTIME_DIR"
fi

jwm >/dev/null 2>&1 &
started+=($!)

if [ "${KOVALTA_VNC:-1}" != "0" ]; then
  port="${KOVALTA_VNC_PORT:-$((5900 + ${number#:}))}"
  # The server itself: its wrapper script (x0vncserver) would leave it running
  # in the background on its own. It is a client of the display, with the
  # display's cookie from XAUTHORITY.
  X0tigervnc -display "$number" -rfbport "$port" -localhost=1 -SecurityTypes None >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    if ! kill -0 "${started[-1]}" 2>/dev/null; then
      echo "The VNC server did not start (port $port in use? set KOVALTA_VNC_PORT, or KOVALTA_VNC=0)." >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "VNC: localhost:$port (this machine only, no password; see the README for an SSH tunnel)"
  # A second run command finds the running program's address here.
  export KOVALTA_VNC_ADDRESS="localhost:$port"
fi
echo "Display $number; its X cookie: $XAUTHORITY (both go with the program)."
echo "  Another program of this user reaches it with DISPLAY=$number XAUTHORITY=$XAUTHORITY (a screenshot tool, say)."

# Not exec: this script stays to end what it started when the command ends.
status=0
KOVALTA_DESKTOP="$desktop" "$@" || status=$?
exit "$status"
