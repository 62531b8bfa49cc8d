#!/usr/bin/env bash
# Fuzzes each file reader (docx, rtf, txt, htm) for SECONDS (default 60) under AddressSanitizer and UBSan,
# starting from a seed corpus made by our own writers and the tests' small hostile inputs; inputs grow to
# 16 KB at most (the seeds keep to that too), so each reader runs thousands of inputs a minute. Reports
# how many inputs each reader ran. Uses clang's
# libFuzzer; without clang, replays the corpus once through a plain driver. Findings are written to
# build-fuzz/findings/. Usage: [FUZZ_JOBS=N] scripts/fuzz.sh [SECONDS] [READER...] (FUZZ_JOBS: build jobs,
# default the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(docx rtf txt htm)
scripts/setup-deps.sh

if command -v clang++ >/dev/null; then
    compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAMBLOR_FUZZ_ENGINE=libfuzzer)
else
    compiler=(-DTAMBLOR_FUZZ_ENGINE=plain)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBLOR_FUZZ=ON -DTAMBLOR_SANITIZE=ON \
    -DTAMBLOR_BENCHMARKS=OFF "${compiler[@]}" >/dev/null
targets=(fuzz_seeds)
for r in "${readers[@]}"; do targets+=("fuzz_$r"); done
cmake --build build-fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
corpus=build-fuzz/corpus
mkdir -p "$corpus" build-fuzz/findings
rm -f "$corpus"/*/hostile-*   # seeds of earlier runs, which may be larger than inputs may now grow
build-fuzz/fuzz/fuzz_seeds "$corpus"
max_len=16384
summary=()
for r in "${readers[@]}"; do
    echo "== fuzzing the $r reader for ${seconds}s"
    log="build-fuzz/fuzz-$r.log"
    status=0
    build-fuzz/fuzz/fuzz_$r "$corpus/$r" -max_total_time="$seconds" -max_len=$max_len -timeout=20 -rss_limit_mb=3072 \
        -artifact_prefix=build-fuzz/findings/$r- -print_final_stats=1 2>&1 | tee "$log" || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    summary+=("$r: ${runs:-?} executions in ${seconds}s$([ $status -eq 0 ] || echo " (stopped: finding or error, status $status)")")
done
echo "== executions per reader"
printf '%s\n' "${summary[@]}"
