#!/bin/sh
# Instructions a busiest frame of the game costs, counted by callgrind inside the frames only
# (the set-up between them is not counted). Usage: bench-callgrind.sh BENCH_GAME [FRAMES]
set -e
bench=$1
frames=${2:-95}
out=$(dirname "$bench")/callgrind.busiest
valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
  --toggle-collect='*measuredBusiestFrames*' "$bench" --callgrind "$frames" > /dev/null 2> "$out.log"
total=$(awk '/^(summary|totals):/ { print $2; exit }' "$out")
awk -v t="$total" -v n="$frames" 'BEGIN {
  printf "busiest frame: %.1f M instructions a frame over %d frames (target <= 25 M); profile in %s\n", t / n / 1e6, n, ARGV[1]
}' "$out"
