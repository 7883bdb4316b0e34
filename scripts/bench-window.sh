#!/bin/sh
# What the real window costs, under Xvfb: the processor time of the whole process (every thread,
# the renderer's too) over MEASURE_S seconds and the frames it presents, for a bare loop that
# presents one window-sized picture 60 times a second, the game's idle menu (target: half the
# bare loop's time at most) and its idle game screen (target: it presents nothing); then a
# session of play (the game's autoplay) of SESSION_S seconds in a 1140x640 window (2 pixels per
# content unit), with the most texture memory the engine held in its renderer and the process's
# resident memory along the way (at 10 s, then each time the session has doubled, and at its end).
# Usage: bench-window.sh BUILD_DIR   (MEASURE_S=10 SETTLE_S=4 SESSION_S=60 by default)
set -eu
build=$1
measure=${MEASURE_S:-10}
settle=${SETTLE_S:-4}
session=${SESSION_S:-60}
# GAME=PROGRAM weighs another build of the game (one from before a change, say) against the same loop.
game=${GAME:-$build/game/quarrytale}
bare=$build/bench-tools/bare_window
counter=$build/bench-tools/libpresent_hook.so
for f in "$game" "$bare" "$counter"; do
  [ -e "$f" ] || { echo "bench-window: $f is missing (cmake --build $build --target bench-window-tools)" >&2; exit 1; }
done
command -v Xvfb > /dev/null || { echo "bench-window: Xvfb is missing (make deps)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2> /dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT HUP INT PIPE TERM

# Xvfb picks a free display number and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1))
  [ $i -le 100 ] || { echo "bench-window: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY SDL_AUDIODRIVER=dummy

ticks=$(getconf CLK_TCK)
# User + system time of every thread of process $1, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
presents() { tr -d ' \n' < "$work/presents" 2> /dev/null || echo 0; }

# Starts "$@" with its presents counted and a fresh home (each game start a first launch).
start() {
  rm -rf "$work/home" && mkdir -p "$work/home"
  : > "$work/presents"
  HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache \
    QT_PRESENT_COUNT_FILE=$work/presents LD_PRELOAD=$counter "$@" > "$work/out.log" 2>&1 &
  program=$!
}
stop() {
  kill -TERM "$program" 2> /dev/null || true
  wait "$program" 2> /dev/null || true
  program=
}

# Runs "$@" for SETTLE_S seconds, then measures MEASURE_S; sets cpu (percent of one core) and pps.
measure() {
  start "$@"
  sleep "$settle"
  c0=$(cpu_ticks "$program"); p0=$(presents); t0=$(date +%s.%N)
  sleep "$measure"
  c1=$(cpu_ticks "$program"); p1=$(presents); t1=$(date +%s.%N)
  stop
  cpu=$(awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" -v hz="$ticks" 'BEGIN { printf "%.1f", (b - a) / hz / (e - s) * 100 }')
  pps=$(awk -v a="$p0" -v b="$p1" -v s="$t0" -v e="$t1" 'BEGIN { printf "%.1f", (b - a) / (e - s) }')
}

echo "bench-window: Xvfb $DISPLAY, ${measure} s a measure after ${settle} s to settle; load average $(cut -d' ' -f1-3 /proc/loadavg)"
measure "$bare" --loop
bare_cpu=$cpu
echo "bare 60 fps loop, one 1140x640 picture: ${cpu} % of a core, ${pps} presents/s"
# "met" or "not met" for a condition awk tests on the figures given.
verdict() { awk "BEGIN { print ($1) ? \"met\" : \"not met\" }"; }

measure "$game" --window 1140x640
ratio=$(awk -v a="$cpu" -v b="$bare_cpu" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "idle menu:                              ${cpu} % of a core, ${pps} presents/s, ${ratio} x the bare loop (target <= 0.5: $(verdict "$ratio <= 0.5"))"
measure "$game" --window 1140x640 --start-scene GameScene
echo "idle game screen:                       ${cpu} % of a core, ${pps} presents/s (target: no presents: $(verdict "$pps == 0"))"

# Resident memory of the program now, in MiB.
resident() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$program/status" 2> /dev/null; }
start "$game" --window 1140x640 --start-scene GameScene --autoplay
rss=
elapsed=0
at=10
while [ "$elapsed" -lt "$session" ]; do
  [ "$at" -le "$session" ] || at=$session
  sleep $((at - elapsed))
  elapsed=$at
  rss="$rss${rss:+, }${elapsed} s $(resident) MiB"
  at=$((at * 2))
done
session_presents=$(presents)
stop
peak=$(sed -n 's/^Textures held in the renderer: .*peak \([0-9]*\) bytes.*/\1/p' "$work/out.log" | tail -n 1)
if [ -n "$peak" ]; then
  awk -v p="$peak" -v s="$session" -v n="$session_presents" 'BEGIN {
    printf "play session, %d s of autoplay (%d presents): texture memory peak %.2f MiB (target <= 16)\n", s, n, p / 1048576
  }'
else
  echo "play session, $session s of autoplay ($session_presents presents): the program did not report its textures"
fi
echo "resident memory over the session: $rss"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
