#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted as .clang-format says; fails, listing
# what differs, when one is not. CI runs it before the build.
#   scripts/format.sh          check only
#   scripts/format.sh --fix    format the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-format

mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null ||
                     find . -path './build*' -prune -o -path './out' -prune -o \
                       \( -name '*.cpp' -o -name '*.h' \) -print)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Formattazione da correggere: scripts/format.sh --fix" >&2
  exit 1
fi
echo "Formattazione corretta: ${#files[@]} file."
