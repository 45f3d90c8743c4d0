#!/usr/bin/env bash
# Usage: fuzz/run.sh [SECONDS [TARGET...]]. Builds the fuzz targets and runs each for SECONDS (120
# by default), all at once, from its corpus in fuzz/corpus/. A crash, an input that takes longer
# than a second (a minute for the YAML sources, which paint pictures), or a run past 2 GB fails it;
# the input that did so is kept in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
shift || true
targets=("$@")
((${#targets[@]})) || mapfile -t targets < <(ls fuzz/corpus)

scripts/build.sh fuzz "${targets[@]/#/fuzz_}"
# So that a finding's stack names its lines.
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/bin/llvm-symbolizer}
findings=build/fuzz/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A runs
for target in "${targets[@]}"; do
    # New inputs go to a folder of the run's own, so the corpus in the tree stays as it is.
    mkdir "$work/$target"
    # The YAML sources paint every sprite they define, and a sprite of the game's largest sizes
    # takes many seconds to paint under the sanitizers: there a hang is an input past a minute.
    timeout=1
    [[ $target == yaml_sources ]] && timeout=60
    build/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$work/$target" "fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1 &
    runs[$target]=$!
done

passed=0 failed=0
for target in "${targets[@]}"; do
    if wait "${runs[$target]}"; then
        passed=$((passed + 1))
        echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
            "build/fuzz/$target.log" | grep -o '[0-9]*$') inputs, none failed"
    else
        failed=$((failed + 1))
        echo "fuzz_$target failed; build/fuzz/$target.log ends:"
        tail -n 40 "build/fuzz/$target.log"
    fi
done
echo "fuzz: $passed passed, $failed failed"
((failed == 0))
