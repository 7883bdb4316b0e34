#!/usr/bin/env bash
# Runs one step of `make test` with its output in a log file, so steps running side by side
# do not mix their lines: prints one line when the step starts and one when it ends, with its
# time, and the whole log if it fails. The step's exit status is the script's.
#
#   scripts/step.sh LOG_DIR NAME COMMAND...
set -uo pipefail
dir=$1 name=$2
shift 2
mkdir -p "$dir"
log="$dir/$name.log"
start=$(date +%s)
echo "[$(date -u +%H:%M:%S)] $name: started (log: $log)"
"$@" >"$log" 2>&1 </dev/null
rc=$?
took=$(( $(date +%s) - start ))
# The processor time the step's programs used (user + system), from the shell's `times`.
# (`times` must run in this shell, not in a pipe's subshell, which has no children yet.)
times >"$log.times"
cpu=$(tail -n1 "$log.times" | awk '{ t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }')
rm -f "$log.times"
if [ $rc -eq 0 ]; then
  echo "[$(date -u +%H:%M:%S)] $name: passed in $((took / 60)) min $((took % 60)) s (processor time $cpu s)"
else
  {
    echo "[$(date -u +%H:%M:%S)] $name: FAILED (exit $rc) after $((took / 60)) min $((took % 60)) s; its log:"
    sed "s/^/$name| /" "$log"
    echo "[$(date -u +%H:%M:%S)] $name: FAILED (exit $rc), log above and in $log"
  } >&2
fi
exit $rc
