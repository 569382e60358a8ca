#!/usr/bin/env bash
# A short, bounded libFuzzer run: seeds from the committed corpus, from those the target makes
# itself (written to TAVELO_FUZZ_SEEDS, see fuzz/FuzzSupport.h) and, where the machine has them,
# from the shared format samples (read in place, never copied); new inputs go to a scratch
# folder. Inputs are kept short (TAVELO_FUZZ_MAX_LEN bytes) so each run takes little time and a
# short run goes far; the final statistics give the executions per second.
set -eu
bin=$1; corpus=$2; work=$3; shared=${4:-}
rm -rf "$work"; mkdir -p "$work/new" "$work/seeds"
seeds=("$work/seeds")
[ -d "$corpus" ] && seeds+=("$corpus")
case "$(basename "$bin")" in
  fuzz_unarchiver) extra="$shared/formats/typedstream-samples" ;;
  fuzz_udcf|fuzz_uddf) extra="$shared/formats/exchange-samples" ;;
  *) extra= ;;
esac
[ -n "$extra" ] && [ -d "$extra" ] && seeds+=("$extra")
cd "$work"
TAVELO_FUZZ_SEEDS="$work/seeds" exec "$bin" -max_total_time=${TAVELO_FUZZ_SECONDS:-20} \
  -max_len=${TAVELO_FUZZ_MAX_LEN:-4096} -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  "$work/new" "${seeds[@]}"
