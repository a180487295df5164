#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan + UBSan) and runs each on its seed corpus, all at once.
# Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]   (30 s each by default; every harness when none is named)
# The repository's corpora in fuzz/corpus/ are only read; what a run learns goes to build/fuzz/corpus/,
# and an input that crashes, leaks or hangs a harness is kept in build/fuzz/findings/<harness>/.
# Exit status 1 when any harness found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(config_document price_list daily_reward date_time url_check picture_decoder)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

pids=()
ran=()
for name in "${harnesses[@]}"; do
  binary=build/fuzz/fuzz/fuzz_$name
  [ -x "$binary" ] || continue
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
  # -timeout: any one input that takes 10 s is a finding (the picture decoder stops its own after 5 s).
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$name/" "build/fuzz/corpus/$name" "fuzz/corpus/$name" \
    >"build/fuzz/$name.log" 2>&1 &
  pids+=($!)
  ran+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  name=${ran[$i]}
  if wait "${pids[$i]}"; then result="no finding"; else result="FINDING (see build/fuzz/$name.log)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz $name: $runs executions in ${seconds} s, $result"
done
exit $status
