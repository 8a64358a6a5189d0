#!/usr/bin/env bash
# Runs the fuzz targets for a given time each, on the seeds kept in tests/fuzz/corpus/<target>/
# and a working corpus that grows from run to run in build-fuzz/corpus/<target>/ (never
# committed). Builds the instrumented tree first (clang, libFuzzer, ASan + UBSan).
#
#   bash scripts/fuzz.sh SECONDS [TARGET...]      (default: every target)
#
# TW_FUZZ_JOBS targets run at once (default 2), each under nice; TW_JOBS is the build's -j
# (default 2). For every target the last lines of its log, the executions, the coverage and any
# input that crashed it (build-fuzz/findings/<target>/) are printed; the exit status is 1 when
# something was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_net_codec fuzz_assets fuzz_images fuzz_scene_files fuzz_records)
fi
bash scripts/setup.sh --fuzz
BUILD_DIR=${TW_FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
cmake -S . -B "$BUILD_DIR" -G Ninja -DTW_FUZZ=ON -DTW_TESTS=OFF -DTW_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
ninja -C "$BUILD_DIR" -j "${TW_JOBS:-2}" "${targets[@]}"

run() {
  local t=$1
  mkdir -p "$BUILD_DIR/corpus/$t" "$BUILD_DIR/findings/$t"
  nice "$BUILD_DIR/bin/$t" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$BUILD_DIR/findings/$t/" "$BUILD_DIR/corpus/$t" "tests/fuzz/corpus/$t" \
    > "$BUILD_DIR/$t.log" 2>&1 || true
}

jobs=${TW_FUZZ_JOBS:-2}
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$t" &
done
wait

found=0
for t in "${targets[@]}"; do
  log="$BUILD_DIR/$t.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo "cov: ?")
  crashes=$(find "$BUILD_DIR/findings/$t" -type f | wc -l)
  echo "$t: $execs executions, $cov, corpus $(find "$BUILD_DIR/corpus/$t" -type f | wc -l) inputs, $crashes findings"
  if [ "$crashes" -gt 0 ]; then
    found=1
    find "$BUILD_DIR/findings/$t" -type f | sed 's/^/  /'
  fi
done
exit $found
