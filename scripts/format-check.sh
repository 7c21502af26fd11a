#!/usr/bin/env bash
# Checks that every C++ file the repository tracks is formatted as
# .clang-format says (clang-format 14); prints the places that are not and
# exits non-zero. Format a file with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' '*.inc' ':!:src/editor/core/PinyinTable.inc' |
  xargs -0 clang-format --dry-run -Werror
