#!/usr/bin/env bash
# The run command started twice against one application folder: the second
# is refused with the program's lock words, ends with a non-zero status and
# touches nothing; the first goes on running.
#   second_run_command_test.sh PROGRAM   (the kovalta of the build under test)
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
program="$1"
work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/second-run-command.XXXXXX")" && pwd -P)
first=""
finish() {
  # The first command's shell has become the program (every step execs the
  # next); whatever still runs from the folder ends with the test all the same.
  if [ -n "$first" ]; then kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; fi
  local pid
  for pid in $(program_pids); do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }
program_pids() {  # the processes whose program is the folder's kovalta
  local exe target
  for exe in /proc/[0-9]*/exe; do
    target="$(readlink "$exe" 2>/dev/null)" || continue
    [ "${target% (deleted)}" = "$work/app/kovalta" ] || continue
    exe="${exe#/proc/}"; echo "${exe%/exe}"
  done
}
program_runs() { [ -n "$(program_pids)" ]; }

app="$work/app"
# A folder that already holds a week and a model folder, so the command
# starts the program at once instead of writing the demo week first.
mkdir -p "$app/JVLINK" "$app/OPTION1N" "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# No package manager and no build may run from here.
for tool in apt-get cmake; do
  printf '#!/bin/sh\necho "%s must not run in this test" >&2\nexit 1\n' "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
run_command() {
  exec env PATH="$work/bin:$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
      KOVALTA_APP_DIR="$app" KOVALTA_BUILD_DIR="$(dirname "$program")" bash "$source_dir/scripts/run-demo.sh"
}


(run_command) >"$work/first.out" 2>&1 &
first=$!
for _ in $(seq 600); do
  program_runs && break
  kill -0 "$first" 2>/dev/null || { cat "$work/first.out"; fail "the first run command ended"; }
  sleep 0.1
done
program_runs || fail "the first program did not start in a minute"
before="$(stat -c '%i %Y %s' "$app/kovalta" "$app/docs")"

status=0
(run_command) >"$work/second.out" 2>&1 || status=$?
[ "$status" != 0 ] || fail "the second run command ended with status 0"
grep -q "フォルダ $(cd "$app" && pwd -P)/ では、すでにKOVALTAが動いています。" "$work/second.out" ||
  { cat "$work/second.out"; fail "the second run command did not say with the lock's words that KOVALTA runs there"; }
grep -q "must not run" "$work/second.out" && fail "the second run command ran a build or a package manager"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
[ "$(stat -c '%i %Y %s' "$app/kovalta" "$app/docs")" = "$before" ] ||
  fail "the second run command changed the running program's folder"
echo "second run command refused; the first program runs on"
