#!/bin/bash
# Runs ctest with the given arguments and shows what a person reads: a progress line at every
# tenth of the tests, each test that did not pass with its output, and ctest's summary. The exit
# status is ctest's.
set -o pipefail
ctest --output-on-failure "$@" | awk '
  /^Test project / || /^Internal ctest changing / || /^ *Start +[0-9]+: / || /^$/ { next }
  /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
    split($1, count, "/"); done++; total = count[2]
    if ($0 !~ / Passed +[0-9.]+ sec$/) {
      status = $0; sub(/^[^#]*#[0-9]+: +[^ ]+ [.]*/, "", status); gsub(/\*\*\*/, "", status)
      gsub(/  +/, " ", status); sub(/^ +/, "", status)
      label = status ~ /^Skipped/ ? "skipped" : "NOT PASSED"
      printf "  %s: %s  [%s]\n", label, $4, status; fflush()
    }
    step = int(total / 10); if (step < 1) step = 1
    if (done % step == 0 || done == total) { printf "  %d/%d tests run\n", done, total; fflush() }
    next
  }
  { print; fflush() }
'
