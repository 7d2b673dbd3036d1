#!/usr/bin/env bash
# The hosts and tools built with AddressSanitizer and UndefinedBehaviorSanitizer, run as players
# and maintainers run them: every committed solution replayed by the level checker (through the
# hosts' own session code), a headless run with a screenshot, the whole asset compile, and the
# synthesiser's check and render. Any sanitizer report or leak fails the soak.
# Usage: scripts/soak.sh SANITIZED_BUILD MAIN_BUILD JOBS
set -u -o pipefail
san=${1:?sanitized build folder}
main=${2:?main build folder}
jobs=${3:-4}
bin="$san/bin"
work=$(mktemp -d "${TMPDIR:-/tmp}/vantorra-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
assets="$(cd "$main" && pwd)/assets"
failed=0

step() {
  local name=$1
  shift
  local log="$work/$name.log"
  if "$@" >"$log" 2>&1 && ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    echo "soak: $name ok"
  else
    echo "soak: $name FAILED ($*)"
    grep -E -m 20 -A 12 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || tail -20 "$log"
    failed=1
  fi
}

step solutions "$bin/vantorra-levels" check 1-24 --fast --replay assets/levels/solutions.txt --jobs "$jobs" \
  --assets "$assets"
step headless "$bin/vantorra-headless" --level 17 --frames 400 --seed 1 --tap 31:225,474 --tap 121:405,468 \
  --tap 211:510,468 --screenshot 300:"$work/shot.png" --assets "$assets" --trace
step assets "$bin/vantorra-assets" build --src assets --src "$main/gen" --out "$work/assets" --jobs "$jobs" --no-progress
step synth-check "$bin/vantorra-synth" check assets/audio/ui/*.recipe assets/audio/world/*.recipe
step synth-render "$bin/vantorra-synth" render assets/audio/ui/star.mp3.recipe "$work/star.wav"
exit $failed
