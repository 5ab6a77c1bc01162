#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (preset `fuzz`, build/fuzz)
# and fuzzes each for the given number of seconds, one after the other:
#   bash scripts/fuzz.sh 600                 # every target, 10 minutes each
#   bash scripts/fuzz.sh 60 cp936 wav        # the targets named
# Needs clang and libclang-rt-14-dev. New inputs go to build/fuzz/corpus/<target>
# (the seeds in fuzz/corpus/<target> are read, never written); a finding is
# saved as build/fuzz/crash-* and ends that target's run. Each run's last
# lines (executions, coverage) are printed and kept in build/fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(cp936 asset_path media_command wav readers dictionary xtra_command splits adaptive own_text paste
             lookup_query)
fi
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzzing needs clang and libclang-rt-14-dev: apt-get install clang libclang-rt-14-dev" >&2
  exit 2
fi
cmake --preset fuzz >/dev/null
nice cmake --build --preset fuzz
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  echo "== $t, $seconds s"
  if ! (cd build/fuzz && nice "./fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
          "corpus/$t" "../../fuzz/corpus/$t" >"$t.log" 2>&1); then
    status=1
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)|ERROR|SUMMARY|broken:" \
    "build/fuzz/$t.log" || tail -n 5 "build/fuzz/$t.log"
done
exit $status
