#!/usr/bin/env bash
# The long fuzz runs: every target of build/fuzz for SECONDS on JOBS worker processes, one target
# after the other, from its corpus (what earlier runs found is kept in build/fuzz/fuzz/corpus/).
# A crash, hang or memory blow-up does not stop the run: its input is kept in
# build/fuzz/findings/<target>/ and counted. The figures go to build/fuzz/long-report.txt.
# Usage: scripts/fuzz-long.sh BUILD SECONDS JOBS [TARGET...]
set -u
build=${1:?build folder}
seconds=${2:?seconds per target}
jobs=${3:?worker processes}
shift 3
only=("$@")
list="$build/fuzz/fuzz/targets.txt"
report="$build/fuzz/long-report.txt"
[ -f "$list" ] || { echo "no $list: build the fuzz targets first (make test-fuzz)" >&2; exit 1; }
export VANTORRA_ASSETS="$(cd "$build" && pwd)/assets"
echo "# target seconds jobs executions findings ($(date -u +%FT%TZ))" >>"$report"
status=0
while read -r name binary options; do
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  findings="$build/fuzz/findings/$name"
  log="$build/fuzz/long-$name.log"
  mkdir -p "$findings"
  # shellcheck disable=SC2086  # the options and corpora are separate words
  "$binary" -fork="$jobs" -max_total_time="$seconds" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -artifact_prefix="$findings/" -print_final_stats=1 $options >"$log" 2>&1
  # The fork driver reports its running total as "#N"; the last one is the whole run.
  execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(find "$findings" -type f | wc -l)
  echo "$name $seconds $jobs ${execs:-0} $found" | tee -a "$report"
  [ "$found" -eq 0 ] || status=1
done <"$list"
exit $status
