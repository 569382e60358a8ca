#!/usr/bin/env bash
# A short, bounded libFuzzer run: seeds from the committed corpus and, where the machine has them,
# from the shared format samples (read in place, never copied); new inputs go to a scratch folder.
set -eu
bin=$1; corpus=$2; work=$3; shared=${4:-}
rm -rf "$work"; mkdir -p "$work/new"
seeds=()
[ -d "$corpus" ] && seeds+=("$corpus")
case "$(basename "$bin")" in
  fuzz_unarchiver) extra="$shared/formats/typedstream-samples" ;;
  fuzz_udcf|fuzz_uddf) extra="$shared/formats/exchange-samples" ;;
  *) extra= ;;
esac
[ -n "$extra" ] && [ -d "$extra" ] && seeds+=("$extra")
cd "$work"
exec "$bin" -max_total_time=${TAVELO_FUZZ_SECONDS:-20} -rss_limit_mb=2048 -timeout=10 "$work/new" "${seeds[@]}"
