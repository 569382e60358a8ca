#!/usr/bin/env bash
# A short, bounded libFuzzer run: seeds from the committed corpus, new inputs in a scratch folder.
set -eu
bin=$1; corpus=$2; work=$3
rm -rf "$work"; mkdir -p "$work/new"
seeds=()
[ -d "$corpus" ] && seeds+=("$corpus")
cd "$work"
exec "$bin" -max_total_time=${TAVELO_FUZZ_SECONDS:-20} -rss_limit_mb=2048 -timeout=10 "$work/new" "${seeds[@]}"
