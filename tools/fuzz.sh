#!/usr/bin/env bash
# Runs the libFuzzer targets (fuzz/), each for SECONDS, all at once, and
# reports each one's executions and findings. Builds them first with clang
# in build-fuzz/. New inputs go to build-fuzz/corpus/NAME (the committed seeds
# in fuzz/corpus/NAME are read too, never written); a finding is saved as
# build-fuzz/findings/NAME-crash-... and makes the script fail. Inputs are
# at most MATKA_FUZZ_MAX_LEN bytes (256 unless set): short inputs run faster,
# and the corpora's long seeds (a burst of Esc bytes) are replayed by ./test.
# MATKA_FUZZ_RUNS, if set, ends each target after that many executions (or
# SECONDS, whichever comes first; 0 seconds is no time limit);
# MATKA_FUZZ_JOBS (1 unless set) runs each target as that many processes
# sharing its corpus, the executions shared out and summed.
#   tools/fuzz.sh SECONDS [NAME...]        (default: every target)
#   tools/fuzz.sh --merge [NAME...]        minimise build-fuzz/corpus/NAME into fuzz/corpus/NAME
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
matka_install_packages $(matka_all_package_lists)

merge=0
if [ "${1:-}" = "--merge" ]; then
    merge=1
    shift
else
    seconds=${1:?usage: tools/fuzz.sh SECONDS [NAME...]}
    shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/*_fuzz.cpp; do
        name=$(basename "$source" _fuzz.cpp)
        targets+=("$name")
    done
fi

CXX=clang++ matka_configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATKA_FUZZ=ON
cmake --build build-fuzz --target "${targets[@]/%/_fuzz}" | matka_without_idle_chatter

if [ "$merge" = 1 ]; then
    for name in "${targets[@]}"; do
        mkdir -p "fuzz/corpus/$name" "build-fuzz/corpus/$name"
        "build-fuzz/fuzz/${name}_fuzz" -merge=1 "fuzz/corpus/$name" "build-fuzz/corpus/$name" 2>&1 | tail -1
    done
    exit 0
fi

mkdir -p build-fuzz/findings build-fuzz/logs
jobs=${MATKA_FUZZ_JOBS:-1}
runs=()
if [ -n "${MATKA_FUZZ_RUNS:-}" ]; then
    runs=(-runs=$(( (MATKA_FUZZ_RUNS + jobs - 1) / jobs )))
fi
for name in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$name"
    rm -f "build-fuzz/logs/$name".*log
    for job in $(seq 1 "$jobs"); do
        # A unit that runs 10 s is a finding (a timeout). libFuzzer's own
        # report of slow units is off: past the timeout it only ever fired
        # after the whole machine had stalled, with units that run in 1 ms.
        "build-fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" "${runs[@]}" -max_len="${MATKA_FUZZ_MAX_LEN:-256}" \
            -timeout=10 -report_slow_units=100000 -rss_limit_mb=2048 -print_final_stats=1 -reload=1 -artifact_prefix="build-fuzz/findings/$name-" \
            "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"build-fuzz/logs/$name.$job.log" 2>&1 &
    done
done
failed=0
wait || true
for name in "${targets[@]}"; do
    executions=0
    finding=0
    for log in "build-fuzz/logs/$name".*.log; do
        executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        executions=$(( executions + ${executed:-0} ))
        if [ -z "$executed" ] || grep -q -E '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|Test unit written' "$log"; then
            finding=1
        fi
    done
    if [ "$finding" = 1 ]; then
        echo "$name: $executions executions, FINDING or no final figures (see build-fuzz/logs/$name.*.log and build-fuzz/findings/)"
        failed=1
    else
        limit="in at most $seconds s"
        [ "$seconds" = 0 ] && limit="(no time limit)"
        echo "$name: $executions executions $limit, no finding"
    fi
done
exit "$failed"
