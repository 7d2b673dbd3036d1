#!/bin/sh
# The way in through the desktop window under a virtual X display, by real mouse clicks and key
# presses (xdotool): the splash and the opening, the settings cluster, the credits and the back
# key, the cluster folded, play into the level selection, the first chapter and its first egg into
# level 1. Each step waits for the game's own
# trace (--trace on stdout), so a slow machine only makes it slower.
# Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run or xdotool).
BIN="$1"
command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 || { echo "no xvfb-run or xdotool"; exit 77; }
if [ -z "$INSIDE_XVFB" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" sh "$0" "$@"
fi
DIR=$(mktemp -d)
trap 'kill $PID 2>/dev/null; rm -rf "$DIR"' EXIT
"$BIN" --profile "$DIR/profile" --trace > "$DIR/trace" 2> "$DIR/log" &
PID=$!

# Waits up to 60 s for a trace line holding $1.
await() {
  i=0
  while ! grep -q "$1" "$DIR/trace"; do
    i=$((i + 1))
    if [ $i -gt 600 ]; then echo "never saw: $1"; tail -5 "$DIR/trace"; exit 1; fi
    sleep 0.1
  done
}
taps() { grep -c '"file":"buttontap.mp3"' "$DIR/trace"; }
click() {
  before=$(taps)
  xdotool mousemove --window "$WID" "$1" "$2" click 1
  i=0
  while [ "$(taps)" -le "$before" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then echo "no button at $1,$2"; exit 1; fi
    sleep 0.1
  done
}

await '"name":"IntroScene"'
WID=$(xdotool search --sync --name Vantorra | head -1)
await '"name":"MainMenuScene"'
await '"name":"END_INTRO"'
sleep 1                          # the buttons hop up
click 900 580                    # the settings button
sleep 1                          # the cluster unfolds
click 900 480                    # the credits
await '"name":"CreditsScene","open":true'
xdotool key --window "$WID" Escape   # the back key closes the credits, not the game
await '"name":"CreditsScene","open":false'
sleep 0.3
kill -0 $PID 2>/dev/null || { echo "the back key over the credits left the game"; exit 1; }
click 900 563                    # fold the cluster
click 480 580                    # play
await '"name":"HOLE_TRANSITION_COMPLETE"'
await '"name":"SelectLevelScene"'
sleep 5                          # the chapter strip comes in
xdotool mousemove --window "$WID" 480 320 click 1   # the first chapter's card
sleep 2.5                        # the eggs come in
xdotool mousemove --window "$WID" 133 150 click 1   # its first egg
await '"name":"GameLayer"'
echo "passed"
exit 0
