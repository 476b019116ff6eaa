#!/usr/bin/env bash
# Measures the four converters. Builds in Release (build-bench/), makes a realistic export of
# LINES lines per program (10% of the records with problems) and one of twice as many lines,
# runs each program in the terminal (--console --yes, output to /dev/null) and, on the same
# file, the plain split-and-write pass that the converters must beat:
#   awk -F'\t' -v OFS='\t' '{for(i=1;i<=NF;i++)$i=toupper($i)}1'
# and prints, per program, the median wall time of both, their ratio, the ratio of the larger
# export to the smaller, and the converter's peak resident memory against its bound. Then the
# micro-benchmarks of the hot routines, then the window run against the terminal run.
#
#   scripts/bench.sh                  everything (a few minutes)
#   scripts/bench.sh --no-window      without the window benchmark
#   BENCH_RUNS=7 BENCH_LINES=50000 scripts/bench.sh   other counts (defaults 5 and 100000)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-5}
lines=${BENCH_LINES:-100000}
window=yes
[ "${1:-}" = "--no-window" ] && window=no

scripts/setup.sh time

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONVERTERS_BENCH=ON >/dev/null
programs=(registry_export exam_results section_survey graduate_survey)
targets=(generate_export micro_benchmarks "${programs[@]}")
# The window benchmark exists only in a build with the Qt window.
ninja -C "$build" -t targets all | cut -d: -f1 | grep -qx window_benchmark &&
  targets+=(window_benchmark)
echo "Building ${targets[*]} in $build ..."
ninja -C "$build" "${targets[@]}" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/converters-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

declare -A export_file=([registry_export]=export2.tab [exam_results]=exam_results.tab
                        [section_survey]=export1.tab [graduate_survey]=istat.tab)

# Every run starts from the export alone (a run's archive name carries the second it ran in; a
# second run in the same second would find it taken).
keep_only_export() {
  find "$1" -maxdepth 1 -type f ! -name "$2" -delete
}

median() {
  sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# measure DIR EXPORT_NAME COMMAND...: runs the command $runs times from a clean DIR and sets
# wall (median seconds), cpu (median user + system seconds), peak_kib (largest resident set)
# and status (the last non-zero exit status, 0 when all succeeded).
measure() {
  local dir=$1 name=$2
  shift 2
  local walls=() cpus=() start end
  peak_kib=0
  status=0
  for ((run = 0; run < runs; run++)); do
    keep_only_export "$dir" "$name"
    start=$EPOCHREALTIME
    /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || status=$?
    end=$EPOCHREALTIME
    walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f", b - a}')")
    read -r user system kib < <(tail -n 1 "$work/time")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN {printf "%.2f", u + s}')")
    ((kib > peak_kib)) && peak_kib=$kib
  done
  wall=$(printf '%s\n' "${walls[@]}" | median)
  cpu=$(printf '%s\n' "${cpus[@]}" | median)
}

# The baseline, in the C locale so that awk takes the Windows-1252 bytes as they are.
baseline=(env LC_ALL=C awk -F'\t' -v OFS='\t' '{for(i=1;i<=NF;i++)$i=toupper($i)}1')

echo
echo "Whole runs: median of $runs, wall seconds (CPU seconds in brackets); exports with 10% problems"
printf '%-16s %8s %9s %16s %16s %6s %12s %9s %9s  %s\n' program lines "export" "awk" converter \
  ratio "2x lines" "peak" bound verdict
declare -i missed=0
for program in "${programs[@]}"; do
  exe="$build/$program/$program"
  if [ ! -x "$exe" ]; then
    echo "$program: not in this build, skipped"
    continue
  fi
  name=${export_file[$program]}
  small="$work/$program-$lines"
  large="$work/$program-$((2 * lines))"
  mkdir -p "$small" "$large"
  "$build/bench/generate_export" "$program" "$lines" 0.1 2010 "$small/$name"
  "$build/bench/generate_export" "$program" "$((2 * lines))" 0.1 2011 "$large/$name"

  measure "$small" "$name" "${baseline[@]}" "$small/$name"
  awk_wall=$wall awk_cpu=$cpu

  measure "$small" "$name" "$exe" --console --yes --dir "$small"
  if [ "$status" -ne 0 ]; then
    echo "$program: the run ended with exit status $status:"
    tail -n 5 "$work/stderr"
    missed+=1
    continue
  fi
  small_wall=$wall small_cpu=$cpu small_peak=$peak_kib

  measure "$large" "$name" "$exe" --console --yes --dir "$large"
  large_wall=$wall large_cpu=$cpu large_peak=$peak_kib
  [ "$status" -ne 0 ] && echo "$program: the run of $((2 * lines)) lines ended with exit status $status"

  small_bytes=$(stat -c %s "$small/$name")
  large_bytes=$(stat -c %s "$large/$name")
  # Linearity is judged on CPU seconds, the work itself; wall time on a shared machine also
  # holds the waits for a core.
  read -r verdict count < <(awk -v aw="$awk_wall" -v cw="$small_wall" -v cc="$small_cpu" \
    -v lc="$large_cpu" \
    -v sp="$small_peak" -v lp="$large_peak" -v sb="$small_bytes" -v lb="$large_bytes" 'BEGIN {
      bound = 20 * 1024 * 1024
      out = ""; n = 0
      if (cw > aw) { out = out "slower-than-awk,"; n++ }
      if (cc > 0 && lc / cc > 2.4) { out = out "not-linear,"; n++ }
      if (sp * 1024 > 2 * sb + bound || lp * 1024 > 2 * lb + bound) { out = out "memory,"; n++ }
      if (n == 0) out = "met,"
      print substr(out, 1, length(out) - 1), n
    }')
  missed+=$count
  awk -v p="$program" -v l="$lines" -v sb="$small_bytes" -v aw="$awk_wall" -v ac="$awk_cpu" \
    -v cw="$small_wall" -v cc="$small_cpu" -v lw="$large_wall" -v lc="$large_cpu" \
    -v sp="$small_peak" \
    -v v="$verdict" 'BEGIN {
      printf "%-16s %8d %7.1fMB %7.3f (%5.2f) %7.3f (%5.2f) %6.2f %5.2f (%4.2f) %7.1fMB %7.1fMB  %s\n",
        p, l, sb / 1048576, aw, ac, cw, cc, cw / aw, lw / cw, (cc > 0 ? lc / cc : 0), sp / 1024,
        (2 * sb + 20 * 1048576) / 1048576, v
    }'
done
echo "Targets: converter at most 1.0 x awk (wall); $((2 * lines)) lines about twice $lines (CPU, at most 2.4);"
echo "peak resident memory at most 2 x export size + 20 MB (both sizes checked)."

echo
echo "Micro-benchmarks"
"$build/bench/micro_benchmarks" --benchmark_min_time=0.2

if [ "$window" = yes ] && [ -x "$build/bench/window_benchmark" ]; then
  echo
  echo "Window run (Qt offscreen) against the terminal run, 30000 faultless records, median of 3"
  "$build/bench/window_benchmark" --records 30000 --runs 3 || missed+=1
fi

echo
if ((missed > 0)); then
  echo "$missed target(s) missed."
else
  echo "Every target met."
fi
