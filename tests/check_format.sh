#!/bin/sh
# Fails when a C++ source of ours differs from what .clang-format makes of it, and names the files.
# Run `clang-format -i` on them to mend.
cd "$1" || exit 2
files=$(find engine Classes hosts tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -not -path '*/fixtures/*' | sort)
bad=""
for f in $files; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
if [ -n "$bad" ]; then
  echo "not formatted with .clang-format (run clang-format -i on them):"
  for f in $bad; do echo "  $f"; done
  exit 1
fi
echo "all $(echo "$files" | wc -l) sources formatted"
