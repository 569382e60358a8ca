#!/usr/bin/env bash
# Executions per second of every fuzz target, one worker each, run as CI runs them (through
# tests/run_fuzzer.sh: the same seeds, the same maximum input length).
#   fuzz/exec_speed.sh [SECONDS]       (default 10; ./dev.sh fuzz-speed builds the targets first)
# TAVELO_FUZZ_BUILD_DIR: the fuzz build (build-fuzz); TAVELO_SHARED_DIR: the shared samples.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin_dir=${TAVELO_FUZZ_BUILD_DIR:-$root/build-fuzz}/fuzz
secs=${1:-10}
shared=${TAVELO_SHARED_DIR:-}
if [ -z "$shared" ]; then # as CMake finds it: beside the checkout, or beside its parent
  for c in "$root/../shared" "$root/../../shared"; do [ -d "$c/formats" ] && { shared=$c; break; }; done
fi
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
printf '%-18s %12s %10s\n' target "exec/s" runs
for src in "$root"/fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  [ -x "$bin_dir/$name" ] || { printf '%-18s %12s\n' "$name" "not built"; continue; }
  out=$(TAVELO_FUZZ_SECONDS=$secs "$root/tests/run_fuzzer.sh" "$bin_dir/$name" "$root/fuzz/corpus/$name" \
        "$work/$name" "$shared" 2>&1 || true)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' <<<"$out")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' <<<"$out")
  printf '%-18s %12s %10s\n' "$name" "${rate:-failed}" "${runs:-}"
done
