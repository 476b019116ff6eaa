#!/usr/bin/env bash
# Measures the four converters against their targets (bench/README.md tells what and why).
# Builds in Release (build-bench/, or the build named by BENCH_BUILD), makes realistic exports
# per program and runs whole processes, alternating, on them:
#   1. a school's size: an export of 2,000 lines, with 10% and with 30% of the records carrying
#      problems, against the same export's first line alone (the fixed cost of starting the
#      program and publishing its documents). Target: at most 2 x, medians and least times.
#   2. 100,000 lines against the plain split-and-write pass
#        awk -F'\t' -v OFS='\t' '{for(i=1;i<=NF;i++)$i=toupper($i)}1'
#      Targets: at most 0.5 x awk (medians; least times shown), peak resident memory at most
#      2 x the export's size + 20 MB.
#   3. the window run of 30,000 records (Qt offscreen) against the terminal run: at most 4 x.
# Every process is measured the same way: standard output to /dev/null, standard error to a
# pipe that is read (as a script that keeps the notices has it). The machine's load is printed
# before and after: on a shared machine wall times are noisy. Exits 1 when a target is missed.
#
#   scripts/bench.sh                 everything (about two minutes once built)
#   scripts/bench.sh --no-window     without the window run
#   scripts/bench.sh --micro         also the micro-benchmarks of the routines every record uses
#   BENCH_RUNS=9 BENCH_SCHOOL_RUNS=41 BENCH_LINES=100000 BENCH_BUILD=build-bench scripts/bench.sh
#                                    other counts (these are the defaults) or another build
#                                    (it needs the four programs and bench/generate_export)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-9}
school_runs=${BENCH_SCHOOL_RUNS:-41}
lines=${BENCH_LINES:-100000}
school_lines=2000
build=${BENCH_BUILD:-build-bench}
window=yes
micro=no
for argument in "$@"; do
  case $argument in
    --no-window) window=no ;;
    --micro) micro=yes ;;
    *) echo "usage: scripts/bench.sh [--no-window] [--micro]" >&2; exit 2 ;;
  esac
done

scripts/setup.sh time
programs=(registry_export exam_results section_survey graduate_survey)
if [ -z "${BENCH_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONVERTERS_BENCH=ON >/dev/null
  targets=(generate_export "${programs[@]}")
  [ "$micro" = yes ] && targets+=(micro_benchmarks)
  # The window benchmark exists only in a build with the Qt window. (grep reads the whole list:
  # with -q it could stop early and fail the pipe.)
  [ "$window" = yes ] && ninja -C "$build" -t targets all | cut -d: -f1 |
    grep -x window_benchmark >/dev/null && targets+=(window_benchmark)
  echo "Building ${targets[*]} in $build ..."
  ninja -C "$build" "${targets[@]}" >/dev/null
fi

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
least() {
  sort -g | head -n 1
}
# Two series of wall times compared: sets first_median, first_least, second_median,
# second_least and the ratios of the first to the second, ratio_median and ratio_least.
compare_walls() {  # first-array-name second-array-name
  local -n first=$1 second=$2
  first_median=$(printf '%s\n' "${first[@]}" | median)
  first_least=$(printf '%s\n' "${first[@]}" | least)
  second_median=$(printf '%s\n' "${second[@]}" | median)
  second_least=$(printf '%s\n' "${second[@]}" | least)
  ratio_median=$(awk -v a="$first_median" -v b="$second_median" 'BEGIN {printf "%.2f", a / b}')
  ratio_least=$(awk -v a="$first_least" -v b="$second_least" 'BEGIN {printf "%.2f", a / b}')
}

# run_once DIR EXPORT_NAME COMMAND...: one run from a clean DIR, standard output to /dev/null,
# standard error through a pipe that is read to its end. Sets wall (seconds), kib (peak resident
# set) and status (the command's exit status); the end of standard error stays in
# $work/stderr.
run_once() {
  local dir=$1 name=$2 start end
  shift 2
  keep_only_export "$dir" "$name"
  set +o pipefail
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time" "$@" 2>&1 >/dev/null | tail -n 5 >"$work/stderr"
  status=${PIPESTATUS[0]}
  end=$EPOCHREALTIME
  set -o pipefail
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f", b - a}')
  read -r kib < <(tail -n 1 "$work/time")
}

# The baseline, in the C locale so that awk takes the Windows-1252 bytes as they are.
baseline=(env LC_ALL=C awk -F'\t' -v OFS='\t' '{for(i=1;i<=NF;i++)$i=toupper($i)}1')

declare -i missed=0

# verdict NAME LIMIT RATIO...: "met" when every ratio is at most LIMIT, else NAME.
verdict() {
  local name=$1 limit=$2 ratio
  shift 2
  for ratio in "$@"; do
    if awk -v r="$ratio" -v l="$limit" 'BEGIN {exit !(r > l)}'; then
      echo "$name"
      return
    fi
  done
  echo met
}

echo
echo "Machine load before the runs: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"

echo
echo "A school's size: $school_lines lines against the first line alone, wall ms, median and"
echo "least of $school_runs interleaved runs; target: at most 2 x (medians and least times)"
printf '%-16s %5s %9s %9s %9s %9s %7s %7s  %s\n' program probl "median" least "1 line" least \
  "x med" "x least" verdict
for program in "${programs[@]}"; do
  exe="$build/$program/$program"
  name=${export_file[$program]}
  for share in 10 30; do
    full="$work/$program-$share-school"
    one="$work/$program-$share-one"
    mkdir -p "$full" "$one"
    "$build/bench/generate_export" "$program" "$school_lines" "$share%" 2000 "$full/$name"
    # The first line and its line end: a run that starts, checks one record and publishes.
    head -n 1 "$full/$name" >"$one/$name"
    full_walls=() one_walls=()
    run_once "$full" "$name" "$exe" --console --yes --dir "$full"  # warms the caches
    for ((run = 0; run < school_runs; run++)); do
      run_once "$full" "$name" "$exe" --console --yes --dir "$full"
      full_walls+=("$wall")
      [ "$status" -ne 0 ] && { echo "$program: exit status $status"; cat "$work/stderr"; missed+=1; }
      run_once "$one" "$name" "$exe" --console --yes --dir "$one"
      one_walls+=("$wall")
    done
    compare_walls full_walls one_walls
    result=$(verdict above-2x 2 "$ratio_median" "$ratio_least")
    [ "$result" = met ] || missed+=1
    awk -v p="$program" -v s="$share" -v fm="$first_median" -v fl="$first_least" \
      -v om="$second_median" -v ol="$second_least" -v rm="$ratio_median" -v rl="$ratio_least" \
      -v v="$result" 'BEGIN {
        printf "%-16s %4d%% %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f  %s\n",
          p, s, fm * 1000, fl * 1000, om * 1000, ol * 1000, rm, rl, v
      }'
  done
done

echo
echo "$lines lines against awk's split-and-write pass, wall seconds, median and least of $runs"
echo "interleaved runs; targets: at most 0.5 x awk (medians), peak memory at most"
echo "2 x export + 20 MB"
printf '%-16s %5s %8s %8s %8s %8s %8s %7s %7s %8s %8s  %s\n' program probl "export" converter \
  least awk least "x awk" "x least" peak bound verdict
for program in "${programs[@]}"; do
  exe="$build/$program/$program"
  name=${export_file[$program]}
  for share in 10 30; do
    dir="$work/$program-$share-large"
    mkdir -p "$dir"
    "$build/bench/generate_export" "$program" "$lines" "$share%" 2010 "$dir/$name"
    bytes=$(stat -c %s "$dir/$name")
    conv_walls=() awk_walls=()
    peak=0
    run_once "$dir" "$name" "$exe" --console --yes --dir "$dir"  # warms the caches
    for ((run = 0; run < runs; run++)); do
      run_once "$dir" "$name" "$exe" --console --yes --dir "$dir"
      conv_walls+=("$wall")
      ((kib > peak)) && peak=$kib
      [ "$status" -ne 0 ] && { echo "$program: exit status $status"; cat "$work/stderr"; missed+=1; }
      run_once "$dir" "$name" "${baseline[@]}" "$dir/$name"
      awk_walls+=("$wall")
    done
    compare_walls conv_walls awk_walls
    result=$(verdict above-0.5x-awk 0.5 "$ratio_median")
    if ((peak * 1024 > 2 * bytes + 20 * 1024 * 1024)); then
      result="${result/#met/}"
      result="${result:+$result,}memory"
    fi
    [ "$result" = met ] || missed+=1
    awk -v p="$program" -v s="$share" -v b="$bytes" -v cm="$first_median" -v cl="$first_least" \
      -v am="$second_median" -v al="$second_least" -v rm="$ratio_median" -v rl="$ratio_least" \
      -v k="$peak" -v v="$result" 'BEGIN {
        printf "%-16s %4d%% %6.1fMB %8.3f %8.3f %8.3f %8.3f %7.2f %7.2f %6.1fMB %6.1fMB  %s\n",
          p, s, b / 1048576, cm, cl, am, al, rm, rl, k / 1024, (2 * b + 20 * 1048576) / 1048576, v
      }'
  done
done
echo "Machine load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"

if [ "$window" = yes ] && [ -x "$build/bench/window_benchmark" ]; then
  echo
  echo "Window run (Qt offscreen) against the terminal run, 30000 faultless records, median of 5"
  QT_QPA_PLATFORM=offscreen "$build/bench/window_benchmark" --records 30000 --runs 5 || missed+=1
fi

if [ "$micro" = yes ] && [ -x "$build/bench/micro_benchmarks" ]; then
  echo
  echo "Micro-benchmarks"
  "$build/bench/micro_benchmarks" --benchmark_min_time=0.2
fi

echo
if ((missed > 0)); then
  echo "$missed target(s) missed."
  exit 1
fi
echo "Every target met."
