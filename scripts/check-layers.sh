#!/usr/bin/env bash
# Keeps the layering that the build cannot see: core code (any file of src/
# outside a ui/ folder) includes no window header, and no layer includes a
# layer above it. The build already fails on an include against the stack;
# this names every offender at once. Exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
order=(common presentation records acquisition extended prediction outputs viewers app)
rank() { local i; for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && echo "$i" && return; done; echo -1; }
status=0
while IFS= read -r -d '' file; do
  rel=${file#src/}
  layer=${rel%%/*}
  own=$(rank "$layer")
  in_ui=0
  [[ "$rel" == */ui/* || "$rel" == app/main.cpp ]] && in_ui=1
  # the windows' building blocks show the presentation models
  [[ "$rel" == common/ui/* ]] && own=$(rank presentation)
  while IFS= read -r inc; do
    target=${inc%%/*}
    if [ "$in_ui" = 0 ] && [[ "$inc" == */ui/* ]]; then
      echo "$file: core code includes the window header $inc"; status=1
    fi
    other=$(rank "$target")
    # presentation and records both stand on common only and do not see each other
    if [ "$other" -gt "$own" ] || { [ "$layer" = records ] && [ "$target" = presentation ]; }; then
      echo "$file: $layer includes $inc from the layer above"; status=1
    fi
  done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
done < <(find src \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
