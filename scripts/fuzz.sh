#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the sanitizers (build-fuzz/), then runs each
# target for a bounded time and prints how many inputs each one tried.
#   scripts/fuzz.sh          60 seconds per target
#   scripts/fuzz.sh 600      ten minutes per target
#   FUZZ_TARGETS="fuzz_exam_results fuzz_export_reader" scripts/fuzz.sh 30
# Exits 1 when a target finds an input that crashes, hangs, trips a sanitizer or breaks the
# promises of a run; the input is kept in build-fuzz/findings/ and the report in
# build-fuzz/logs/. Replay one with: build-fuzz/<target> build-fuzz/findings/<file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds per target]" >&2; exit 2 ;;
esac

scripts/setup.sh clang libclang-rt-14-dev

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_targets
read -r -a targets <<<"${FUZZ_TARGETS:-$(tr '\n' ' ' <"$build/fuzz_targets.txt")}"

# A run writes and deletes a few files per input; a memory file system keeps that quick.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The sample export of a program, the seed its target starts from.
sample_export() {
  case "$1" in
    fuzz_registry_export) echo examples/export2.tab ;;
    fuzz_exam_results) echo examples/exam_results.tab ;;
    fuzz_section_survey) echo examples/export1.tab ;;
    fuzz_graduate_survey) echo examples/istat.tab ;;
  esac
}

mkdir -p "$build/logs" "$build/findings"
summary=()
findings=0
total=0
for target in "${targets[@]}"; do
  seeds="$build/seeds/$target"
  corpus="$build/corpus/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  # Every target also gets the reader's worked examples: odd line ends and fields are
  # interesting input for a whole run too.
  cp fuzz/seeds/export_reader/* "$seeds/"
  sample="$(sample_export "$target")"
  if [ -n "$sample" ] && [ -f "$sample" ]; then cp "$sample" "$seeds/"; fi

  log="$build/logs/$target.log"
  echo "== $target: $seconds s"
  status=0
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  runs="${runs:-0}"
  total=$((total + runs))
  kept="$(find "$corpus" -type f | wc -l)"
  if [ "$status" -eq 0 ]; then
    result="no finding"
  else
    result="FINDING (exit $status, see $log)"
    findings=$((findings + 1))
    grep -E "^(==[0-9]+==|SUMMARY|.*invariant broken|.*: .*run|artifact_prefix|Test unit written)" \
      "$log" | head -n 20 >&2 || true
  fi
  summary+=("$(printf '%-24s %10s executions %6s corpus inputs  %s' "$target" "$runs" "$kept" \
    "$result")")
done

echo
printf '%s\n' "${summary[@]}"
echo "inputs tried in all: $total; targets with a finding: $findings"
[ "$findings" -eq 0 ]
