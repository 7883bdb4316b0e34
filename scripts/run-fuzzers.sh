#!/usr/bin/env bash
# Runs each fuzz target for a number of seconds from its committed corpus (fuzz/corpus/NAME)
# and prints the executions it made; 0 seconds replays the committed corpus once, the same
# inputs every time. Usage: run-fuzzers.sh BUILD_DIR SECONDS TARGET...
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 seconds=$2
shift 2
mkdir -p "$build/crashes"
status=0
for target in "$@"; do
  scratch=$(mktemp -d)
  log="$build/$target.log"
  # The first corpus folder receives new inputs: a scratch one, so fuzz/corpus stays as committed.
  if [ "$seconds" -gt 0 ]; then length=(-max_total_time="$seconds"); else length=(-runs=0); fi
  "$build/fuzz/$target" "${length[@]}" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$scratch" "fuzz/corpus/$target" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  echo "$target: ${runs:-0} executions in ${seconds} s"
  if [ $rc -ne 0 ]; then
    echo "$target FAILED (exit $rc); the input is in $build/crashes/, the log in $log:" >&2
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20 >&2
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
