#!/bin/sh
# Fails when a C++ source of ours differs from what .clang-format makes of it, and names the files.
# Run `clang-format -i` on them to mend.
cd "$1" || exit 2
files=$(find engine Classes hosts tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -not -path '*/fixtures/*' | sort)
# One clang-format process for all files; its warnings name file and line.
if ! out=$(clang-format --dry-run --Werror $files 2>&1); then
  echo "not formatted with .clang-format (run clang-format -i on them):"
  echo "$out" | grep -oE '^[^:]+\.(cpp|h)' | sort -u | sed 's/^/  /'
  exit 1
fi
echo "all $(echo "$files" | wc -l) sources formatted"
