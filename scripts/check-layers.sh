#!/usr/bin/env bash
# Holds the code's includes to the library graph of the build, read from the
# build files themselves: every kov_layer(...) and kov_window_library(...) of
# src/*/CMakeLists.txt names its library, its folder and its DEPENDS. A file
# belongs to the library of its folder (src/<layer>/ui/ to the layer's
# windows; src/app/main.cpp starts the program on the app's windows and counts
# with them) and may include
#   - with quotes, only "<layer folder>/...": its own library's headers and
#     those of the libraries it DEPENDS on directly, nothing reached through
#     them (core code thus never includes a window header);
#   - with <>, only headers from outside the project (system, Qt, gtest);
#   - no relative path ("../x.h", "./x.h", "a/../b.h"): the compiler would
#     find it beside the file, past the include roots that keep the layers;
#   - never through a macro (#include NAME): only a written path can be held
#     to the graph.
# Each DEPENDS entry must be used by some file of the library, and the graph
# has no circle, so the build files draw the graph the code really has.
# Names every offender at once; exits 1 when there is one.
#
#   scripts/check-layers.sh [ROOT]     ROOT holds src/ (default: this project)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# "kov_<name> <folder> <build file> <dependency>..." for every library of src/.
graph=$(find src -mindepth 2 -maxdepth 2 -name CMakeLists.txt -print0 | sort -z | xargs -0 awk '
  { sub(/#.*/, "") }
  /^[ \t]*kov_(layer|window_library)[ \t]*\(/ { call = ""; open = 1 }
  open {
    call = call " " $0
    if (index($0, ")")) {
      open = 0
      sub(/^[^(]*\(/, "", call); sub(/\).*/, "", call)
      n = split(call, word, /[ \t]+/)
      line = ""; in_depends = 0; count = 0
      for (i = 1; i <= n; i++) {
        if (word[i] == "") continue
        if (++count == 1) { line = "kov_" word[i]; continue }
        if (count == 2) { line = line " " word[i] " " FILENAME; continue }
        if (word[i] ~ /^[A-Z_]+$/) { in_depends = (word[i] == "DEPENDS"); continue }
        if (in_depends) line = line " " word[i]
      }
      print line
    }
  }')
if [ -z "$graph" ]; then
  echo "check-layers: no kov_layer or kov_window_library found under $(pwd)/src"; exit 1
fi
while read -r name folder _; do
  [ -d "src/$folder" ] || { echo "$name names the folder \"$folder\", which is no folder of src/"; exit 1; }
done <<< "$graph"

find src \( -name '*.h' -o -name '*.cpp' \) -print | sort | awk -v graph="$graph" '
  function owner(path,   parts, n, two) {
    if (path == "src/app/main.cpp" && ("app/ui" in library)) return library["app/ui"]
    n = split(path, parts, "/")
    two = parts[2] "/" parts[3]
    if (n > 3 && (two in library)) return library[two]
    return (parts[2] in library) ? library[parts[2]] : ""
  }
  function target_of(include,   parts, n, two) {
    n = split(include, parts, "/")
    two = parts[1] "/" parts[2]
    if (n > 2 && (two in library)) return library[two]
    return library[parts[1]]
  }
  function refuse(text) { print text; status = 1 }
  BEGIN {
    nlines = split(graph, lines, "\n")
    for (i = 1; i <= nlines; i++) {
      n = split(lines[i], word, " ")
      name = word[1]; folder[name] = word[2]; library[word[2]] = name; build_file[name] = word[3]
      split(word[2], top, "/"); layer_folder[top[1]] = 1
      names[++count] = name
      for (j = 4; j <= n; j++) { depends[name, word[j]] = 1; listed[name] = listed[name] " " word[j] }
      is_window[name] = (word[2] ~ /\/ui$/)
    }
  }
  {
    file = $0
    own = owner(file)
    if (own == "") { refuse(file ": lies outside every library folder of src/*/CMakeLists.txt"); next }
    while ((getline text < file) > 0) {
      if (text !~ /^[ \t]*#[ \t]*include([^_A-Za-z0-9]|$)/) continue
      if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) {
        refuse(file ": includes through a macro (" text "); write the header\047s path"); continue
      }
      include = text
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", include)
      quoted = (substr(include, 1, 1) == "\"")
      include = substr(include, 2)
      sub(quoted ? "\".*" : ">.*", "", include)
      if (include ~ /(^|\/)\.\.?(\/|$)/ || index(include, "\\")) {
        refuse(file ": includes \"" include "\" by a relative path; name it from its layer folder"); continue
      }
      split(include, parts, "/")
      in_layers = (index(include, "/") && (parts[1] in layer_folder))
      if (quoted && !in_layers) {
        refuse(file ": includes \"" include "\", which starts with no layer folder (outside headers take <>)"); continue
      }
      if (!quoted) {
        if (in_layers) refuse(file ": includes <" include ">; a layer header takes quotes")
        continue
      }
      target = target_of(include)
      if (target == own) continue
      if ((own, target) in depends) { used[own, target] = 1; continue }
      if (is_window[target] && !is_window[own])
        refuse(file ": core code includes the window header " include)
      else
        refuse(file ": includes " include " of " target ", which " own " does not depend on (" \
               build_file[own] " DEPENDS:" listed[own] ")")
    }
    close(file)
  }
  END {
    for (i = 1; i <= count; i++) {
      name = names[i]
      n = split(listed[name], dep, " ")
      for (j = 1; j <= n; j++)
        if ((dep[j] in folder) && !((name, dep[j]) in used))
          refuse(name " depends on " dep[j] ", but no file of src/" folder[name] " includes a header of it (" build_file[name] " DEPENDS)")
    }
    # Peel off the libraries whose dependencies are all peeled; what stays stands on a circle.
    do {
      peeled = 0
      for (i = 1; i <= count; i++) {
        name = names[i]
        if (name in done) continue
        n = split(listed[name], dep, " "); ready = 1
        for (j = 1; j <= n; j++) if ((dep[j] in folder) && !(dep[j] in done)) ready = 0
        if (ready) { done[name] = 1; peeled = 1 }
      }
    } while (peeled)
    for (i = 1; i <= count; i++)
      if (!(names[i] in done)) refuse(names[i] " stands on a circle of DEPENDS (it or a library below it depends on itself)")
    exit status
  }'
