#!/usr/bin/env bash
# The layer check over a tiny project of three libraries:
#   base (stands on nothing), top (DEPENDS kov_base), top_ui (DEPENDS kov_top),
#   side (DEPENDS kov_base: beside top, neither sees the other).
# Each case adds one file with one include line to a fresh copy and names
# what the check must say: "" when it must pass, else a chunk of its message.
set -euo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/check-layers-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

make_project() {  # make_project DIR: the three libraries, each file including only what it may
  local dir=$1
  mkdir -p "$dir/src/base" "$dir/src/top/ui" "$dir/src/side"
  cat > "$dir/src/base/CMakeLists.txt" <<'EOF'
# the bottom
kov_layer(base base
  SOURCES
    base.h)
EOF
  cat > "$dir/src/top/CMakeLists.txt" <<'EOF'
kov_layer(top top   # a comment (with a parenthesis) is no part of the call
  SOURCES top.h
  DEPENDS kov_base)

kov_window_library(top_ui top/ui
  SOURCES
    ui/window.h
  DEPENDS
    kov_top)
EOF
  cat > "$dir/src/side/CMakeLists.txt" <<'EOF'
kov_layer(side side SOURCES side.h DEPENDS kov_base)
EOF
  printf '#pragma once\n#include <string>\n' > "$dir/src/base/base.h"
  printf '#pragma once\n#include "base/base.h"\n' > "$dir/src/top/top.h"
  printf '#pragma once\n#include "top/top.h"\n#include <QWidget>\n' > "$dir/src/top/ui/window.h"
  printf '#pragma once\n#include "base/base.h"\n' > "$dir/src/side/side.h"
}

failures=0
expect() {  # expect NAME FILE LINE WANTED [CMAKE-FILE CMAKE-TEXT]
  local name=$1 file=$2 line=$3 wanted=$4 dir="$work/$RANDOM$RANDOM" out rc=0
  make_project "$dir"
  if [ -n "$file" ]; then mkdir -p "$(dirname "$dir/$file")" && printf '%s\n' "$line" >> "$dir/$file"; fi
  if [ $# -gt 4 ]; then printf '%s\n' "$6" > "$dir/$5"; fi
  out=$(bash "$checker" "$dir" 2>&1) || rc=$?
  if [ -z "$wanted" ]; then
    [ "$rc" = 0 ] || { echo "FAIL $name: refused a right include: $out"; failures=$((failures + 1)); }
  elif [ "$rc" = 0 ] || [[ "$out" != *"$wanted"* ]]; then
    echo "FAIL $name: wanted exit 1 naming \"$wanted\", got exit $rc: $out"; failures=$((failures + 1))
  fi
  rm -rf "$dir"
}

expect "the project as made" "" "" ""
expect "own layer" src/top/top.h '#include "top/other.h"' ""
expect "a dependency" src/side/side.h '#include "base/other.h"' ""
expect "own windows over the core" src/top/ui/window.h '#include "top/ui/other.h"' ""
expect "outside headers with <>" src/base/base.h '#include <QString>' ""
expect "indented and spaced" src/top/top.h '  #  include   "base/base.h"' ""

expect "relative include of another layer" src/base/base.h '#include "../top/top.h"' "by a relative path"
expect "relative include beside the file" src/top/top.h '#include "./top.h"' "by a relative path"
expect "climbing out of a layer folder" src/side/side.h '#include "base/../top/top.h"' "by a relative path"
expect "climbing out with <>" src/side/side.h '#include <base/../top/top.h>' "by a relative path"
expect "quoted without a layer folder" src/top/top.h '#include "top.h"' "starts with no layer folder"
expect "quoted outside header" src/top/ui/window.h '#include "QWidget"' "starts with no layer folder"
expect "quoted unknown folder" src/top/top.h '#include "gtest/gtest.h"' "starts with no layer folder"
expect "layer header with <>" src/top/top.h '#include <base/base.h>' "a layer header takes quotes"
expect "up the graph" src/base/base.h '#include "top/top.h"' "kov_base does not depend on"
expect "sideways" src/side/side.h '#include "top/top.h"' "kov_side does not depend on"
expect "through a dependency's dependency" src/top/ui/window.h '#include "base/base.h"' \
  "kov_top_ui does not depend on"
expect "names the build file that declares a window library" src/top/ui/window.h '#include "side/side.h"' \
  "(src/top/CMakeLists.txt DEPENDS: kov_top)"
expect "an include through a macro" src/top/top.h '#define H "base/base.h"
#include H' "includes through a macro"
expect "a macro include of a forbidden layer" src/base/base.h '#include TOP_HEADER' "includes through a macro"
expect "include_next is no include line of ours" src/base/base.h '#include_next <string>' ""
expect "core includes a window" src/top/top.h '#include "top/ui/window.h"' "core code includes the window header"
expect "a file outside every library" src/loose/x.h '#include <string>' "outside every library folder"

expect "a dependency no file uses" "" "" "kov_side depends on kov_top, but no file" \
  src/side/CMakeLists.txt 'kov_layer(side side SOURCES side.h DEPENDS kov_base kov_top)'
expect "a window library without its folder" "" "" "which is no folder of src/" \
  src/top/CMakeLists.txt 'kov_layer(top top SOURCES top.h DEPENDS kov_base)
kov_window_library(top_ui SOURCES ui/window.h DEPENDS kov_top)'
expect "a circle" "" "" "stands on a circle" \
  src/base/CMakeLists.txt 'kov_layer(base base SOURCES base.h DEPENDS kov_side)'

if [ "$failures" -gt 0 ]; then echo "$failures case(s) failed"; exit 1; fi
echo "all cases as expected"
