#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
#
# Puts the two REUSE lines (licence and copyright) atop every tracked file
# that lacks them, in the comment syntax of its kind; after a shebang or an
# XML declaration where the file starts with one. Files that already carry
# them are left alone, so the script can run again at any time, for example
# after a merge. Files whose format has no comments are declared in
# .reuse/dep5 instead; a file of a kind the script does not know is named
# on standard error and makes it end with code 1. `reuse lint` checks the
# result.
set -euo pipefail
cd "$(dirname "$0")/.."

# REUSE-IgnoreStart
licence="SPDX-License-Identifier: GPL-3.0-or-later"
copyright="SPDX-FileCopyrightText: 2026 The algotest and logictest developers"
# REUSE-IgnoreEnd

# The comment style of a file: line (with its marker), block, or none.
style_of() {
  case "$1" in
    LICENSE | LICENSES/* | .reuse/* | *.json | debian/changelog | debian/copyright | debian/source/format | \
      debian/README.source) echo none ;;
    *.cpp | *.h | *.cpp.in | *.h.in) echo "line //" ;;
    *.1 | *.1.in) echo 'line .\"' ;;
    *.md | *.xml | *.xml.in | *.svg) echo block ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | *.toml | *.yml | *.yaml | *.desktop | *.desktop.in | \
      *.supp | .gitignore | */.gitignore | .editorconfig | .clang-format | .ci/* | debian/control | debian/rules) echo "line #" ;;
    *) echo unknown ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  style=$(style_of "$file")
  case "$style" in
    none) continue ;;
    unknown)
      echo "add-licence-headers: no comment syntax known for $file; add a header by hand or declare it in .reuse/dep5" >&2
      status=1
      continue
      ;;
  esac
  if head -n 12 "$file" | grep -q 'SPDX-License-Identifier:'; then
    continue
  fi
  if [ "$style" = block ]; then
    header=$(printf '<!--\n%s\n%s\n-->' "$licence" "$copyright")
  else
    marker=${style#line }
    header=$(printf '%s %s\n%s %s' "$marker" "$licence" "$marker" "$copyright")
  fi
  # A shebang and an XML declaration must stay on the first line.
  first=$(head -n 1 "$file")
  keep=0
  case "$first" in
    '#!'* | '<?xml'*) keep=1 ;;
  esac
  tmp=$(mktemp)
  {
    if [ "$keep" = 1 ]; then
      printf '%s\n' "$first"
      printf '%s\n' "$header"
      tail -n +2 "$file"
    else
      printf '%s\n' "$header"
      # A blank line between the header and what follows, where the format
      # takes one (in a manual page it would be a line of output).
      case "$style" in
        "line //" | "line #") [ -n "$first" ] && echo ;;
      esac
      cat "$file"
    fi
  } > "$tmp"
  # Through cat, so that the file keeps its mode (scripts stay executable).
  cat "$tmp" > "$file"
  rm -f "$tmp"
  echo "header added: $file"
done < <(git ls-files -z)
exit "$status"
