#!/usr/bin/env bash
# Fuzzes every reader of outside bytes: builds the libFuzzer targets of fuzz/
# with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) in
# build-fuzz/ and runs each for SECONDS seconds (default 60), starting from its
# seed corpus fuzz/corpus/<target>/. New inputs the fuzzer finds go to
# build-fuzz/corpus/<target>/, not into the repository; a crash stops the run
# and leaves its input in build-fuzz/ (crash-*), with the target named.
#
#   bash scripts/fuzz.sh 60          every target for a minute
#   bash scripts/fuzz.sh 300 odds_tables code_table
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

bash scripts/install-deps.sh
# clang and its fuzzing runtime (the libFuzzer engine and the sanitizers).
can_fuzz() {
  command -v clang++ >/dev/null 2>&1 &&
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
      clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /tmp/kovalta-fuzz-probe >/dev/null 2>&1
}
if ! can_fuzz; then
  echo "Installing clang and its fuzzing runtime"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends clang libclang-rt-dev
fi
rm -f /tmp/kovalta-fuzz-probe

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVALTA_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target fuzz_targets

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  echo "=== $target: ${seconds}s"
  mkdir -p "build-fuzz/corpus/$target"
  # The found inputs first: libFuzzer adds what it finds to the first folder.
  (cd build-fuzz && "./fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 "corpus/$target" "../fuzz/corpus/$target") \
    || { echo "fuzz_$target found a crash; its input is in build-fuzz/"; exit 1; }
done
echo "No crash in ${#targets[@]} targets."
