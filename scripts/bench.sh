#!/usr/bin/env bash
# Measures the four converters. Builds in Release (build-bench/), makes per program realistic
# exports of LINES lines with 10% and with 30% of the records carrying problems (and one of
# twice as many lines for each), and runs, alternating, on the same export:
#   - the converter in the terminal (--console --yes);
#   - the plain split-and-write pass the converters must beat:
#       awk -F'\t' -v OFS='\t' '{for(i=1;i<=NF;i++)$i=toupper($i)}1'
#   - the I/O floor, the bytes a run cannot avoid moving: read the export, write a file of the
#     document's size, copy it and make the copy durable (cat, head -c, cp, sync FILE).
# All three as whole processes measured the same way: standard output to /dev/null, standard
# error to a pipe that is read (as a script that keeps the notices has it). Per program and
# share it prints the median wall time of each, the converter's ratio to awk and to the floor
# (and that of the least times, for comparison), the ratio of the larger export to the smaller
# and the converter's peak resident memory against its bound. Then the instructions per input byte of each converter on its 30% export
# (callgrind, repeatable where wall times are not), the micro-benchmarks of the hot routines,
# and the window run against the terminal run.
#
#   scripts/bench.sh                  everything (a few minutes)
#   scripts/bench.sh --no-window      without the window benchmark
#   scripts/bench.sh --no-callgrind   without the instruction counts
#   BENCH_RUNS=7 BENCH_LINES=50000 scripts/bench.sh   other counts (defaults 5 and 100000)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-5}
lines=${BENCH_LINES:-100000}
window=yes
callgrind=yes
for argument in "$@"; do
  case $argument in
    --no-window) window=no ;;
    --no-callgrind) callgrind=no ;;
    *) echo "usage: scripts/bench.sh [--no-window] [--no-callgrind]" >&2; exit 2 ;;
  esac
done

# Linearity is judged on instruction counts when callgrind runs, else on CPU time.
judge_cpu=1
[ "$callgrind" = yes ] && judge_cpu=0

tools=(time)
[ "$callgrind" = yes ] && tools+=(valgrind)
scripts/setup.sh "${tools[@]}"

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONVERTERS_BENCH=ON >/dev/null
programs=(registry_export exam_results section_survey graduate_survey)
targets=(generate_export micro_benchmarks "${programs[@]}")
# The window benchmark exists only in a build with the Qt window. (grep reads the whole list:
# with -q it could stop early and fail the pipe.)
ninja -C "$build" -t targets all | cut -d: -f1 | grep -x window_benchmark >/dev/null &&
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

# run_once DIR EXPORT_NAME COMMAND...: one run from a clean DIR, standard output to /dev/null,
# standard error through a pipe that is read to its end. Sets wall and cpu (seconds), kib (peak
# resident set) and status (the command's exit status); the end of standard error stays in
# $work/stderr.
# The processor time comes from the shell's own count of its finished children (the builtin
# times, to the millisecond; it also holds the small share of the tail that reads standard
# error), not from the time command, whose figures go in steps of 10 ms: a whole run of the
# faster converters takes a few of those steps. times must run in this shell, not in a
# subshell, to see them.
run_once() {
  local dir=$1 name=$2 start end
  shift 2
  keep_only_export "$dir" "$name"
  set +o pipefail
  times >"$work/times-before"
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time" "$@" 2>&1 >/dev/null | tail -n 5 >"$work/stderr"
  status=${PIPESTATUS[0]}
  end=$EPOCHREALTIME
  times >"$work/times-after"
  set -o pipefail
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f", b - a}')
  read -r kib < <(tail -n 1 "$work/time")
  cpu=$(awk '
    # The second line of times: the children'"'"'s user and system time, as 0m1.234s.
    function seconds(line,   part, n, i, total, minutes) {
      n = split(line, part, " ")
      for (i = 1; i <= n; i++) {
        split(part[i], minutes, "m")
        sub(/s$/, "", minutes[2])
        total += minutes[1] * 60 + minutes[2]
      }
      return total
    }
    FNR == 2 { if (FILENAME ~ /before$/) before = seconds($0); else after = seconds($0) }
    END { printf "%.4f", after - before }' "$work/times-before" "$work/times-after")
}

# The baseline, in the C locale so that awk takes the Windows-1252 bytes as they are.
baseline=(env LC_ALL=C awk -F'\t' -v OFS='\t' '{for(i=1;i<=NF;i++)$i=toupper($i)}1')
# The floor: floor EXPORT DOCUMENT_BYTES DIR.
floor=(bash -c 'cat "$1" >/dev/null && head -c "$2" /dev/zero >"$3/floor-document" &&
                cp "$3/floor-document" "$3/floor-copy" && sync "$3/floor-copy"' floor)

# The largest file a run left beside the export: its document (the archive has the same size).
document_bytes() {
  find "$1" -maxdepth 1 -type f ! -name "$2" -printf '%s\n' | sort -n | tail -n 1
}

echo
echo "Machine load before the runs: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
echo "Whole runs: median of $runs, wall seconds (converter CPU seconds in brackets);"
echo "stdout to /dev/null, stderr to a pipe that is read"
printf '%-16s %5s %7s %8s %7s %7s %15s %6s %6s %6s %11s %8s %8s  %s\n' program probl lines "export" \
  awk floor converter "x awk" "x floor" "least" "2x lines" peak bound verdict
declare -i missed=0
for program in "${programs[@]}"; do
  exe="$build/$program/$program"
  if [ ! -x "$exe" ]; then
    echo "$program: not in this build, skipped"
    continue
  fi
  name=${export_file[$program]}
  for share in 10 30; do
    small="$work/$program-$share-$lines"
    large="$work/$program-$share-$((2 * lines))"
    mkdir -p "$small" "$large"
    "$build/bench/generate_export" "$program" "$lines" "$share%" 2010 "$small/$name"
    "$build/bench/generate_export" "$program" "$((2 * lines))" "$share%" 2011 "$large/$name"
    small_bytes=$(stat -c %s "$small/$name")
    large_bytes=$(stat -c %s "$large/$name")

    # A first run warms the caches and tells the document's size for the floor.
    run_once "$small" "$name" "$exe" --console --yes --dir "$small"
    if [ "$status" -ne 0 ]; then
      echo "$program ($share%): the run ended with exit status $status:"
      cat "$work/stderr"
      missed+=1
      continue
    fi
    document=$(document_bytes "$small" "$name")

    conv_walls=() conv_cpus=() awk_walls=() floor_walls=() large_cpus=()
    peak=0 large_peak=0
    for ((run = 0; run < runs; run++)); do
      run_once "$small" "$name" "$exe" --console --yes --dir "$small"
      conv_walls+=("$wall") conv_cpus+=("$cpu")
      ((kib > peak)) && peak=$kib
      run_once "$small" "$name" "${baseline[@]}" "$small/$name"
      awk_walls+=("$wall")
      run_once "$small" "$name" "${floor[@]}" "$small/$name" "$document" "$small"
      floor_walls+=("$wall")
    done
    for ((run = 0; run < runs; run++)); do
      run_once "$large" "$name" "$exe" --console --yes --dir "$large"
      large_cpus+=("$cpu")
      ((kib > large_peak)) && large_peak=$kib
      [ "$status" -ne 0 ] && echo "$program: the run of $((2 * lines)) lines ended with exit status $status"
    done
    conv_wall=$(printf '%s\n' "${conv_walls[@]}" | median)
    conv_cpu=$(printf '%s\n' "${conv_cpus[@]}" | median)
    awk_wall=$(printf '%s\n' "${awk_walls[@]}" | median)
    floor_wall=$(printf '%s\n' "${floor_walls[@]}" | median)
    # Beside the medians, the least wall time of each against the other: the runs least
    # disturbed by the rest of a shared machine, which on a noisy one moves the medians of the
    # converter (all processor work) and of the floor (mostly the disk) in different ways.
    least_conv_wall=$(printf '%s\n' "${conv_walls[@]}" | sort -g | head -n 1)
    least_floor_wall=$(printf '%s\n' "${floor_walls[@]}" | sort -g | head -n 1)
    # Linearity compares the least CPU time of each size: the runs least disturbed by the rest
    # of the machine (CPU seconds also grow when other processes share the caches and cores).
    # With callgrind it is judged below on instruction counts, which do not move; this ratio
    # is then only shown.
    least_cpu=$(printf '%s\n' "${conv_cpus[@]}" | sort -g | head -n 1)
    large_cpu=$(printf '%s\n' "${large_cpus[@]}" | sort -g | head -n 1)

    # Linearity is judged on CPU seconds, the work itself; wall time on a shared machine also
    # holds the waits for a core.
    read -r verdict count < <(awk -v aw="$awk_wall" -v fw="$floor_wall" -v cw="$conv_wall" \
      -v cc="$least_cpu" -v lc="$large_cpu" -v sp="$peak" -v lp="$large_peak" \
      -v sb="$small_bytes" -v lb="$large_bytes" -v judge_cpu="$judge_cpu" 'BEGIN {
        bound = 20 * 1024 * 1024
        out = ""; n = 0
        if (cw > 0.5 * aw) { out = out "above-0.5x-awk,"; n++ }
        if (cw > 2 * fw) { out = out "above-2x-floor,"; n++ }
        if (judge_cpu && cc > 0 && lc / cc > 2.4) { out = out "not-linear,"; n++ }
        if (sp * 1024 > 2 * sb + bound || lp * 1024 > 2 * lb + bound) { out = out "memory,"; n++ }
        if (n == 0) out = "met,"
        print substr(out, 1, length(out) - 1), n
      }')
    missed+=$count
    awk -v p="$program" -v s="$share" -v l="$lines" -v sb="$small_bytes" -v aw="$awk_wall" \
      -v fw="$floor_wall" -v cw="$conv_wall" -v cc="$conv_cpu" -v lc="$large_cpu" \
      -v lcw="$least_conv_wall" -v lfw="$least_floor_wall" \
      -v mc="$least_cpu" -v sp="$peak" -v v="$verdict" 'BEGIN {
        printf "%-16s %4d%% %7d %6.1fMB %7.3f %7.3f %7.3f (%5.3f) %6.2f %6.2f %6.2f %11.2f %6.1fMB %6.1fMB  %s\n",
          p, s, l, sb / 1048576, aw, fw, cw, cc, cw / aw, cw / fw, lcw / lfw, (mc > 0 ? lc / mc : 0),
          sp / 1024, (2 * sb + 20 * 1048576) / 1048576, v
      }'
  done
done
echo "Targets: converter at most 0.5 x awk and at most 2 x the I/O floor (wall, medians; 'least'"
echo "shows the least converter time against the least floor time, for comparison only);"
echo "$((2 * lines)) lines about twice $lines (at most 2.4; judged on instructions below, or on"
echo "the least CPU time of the runs with --no-callgrind); peak resident memory at most"
echo "2 x export size + 20 MB (both sizes checked)."
echo "Machine load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"

if [ "$callgrind" = yes ]; then
  echo
  echo "Instructions per input byte (callgrind, whole run, exports with 30% problems), and the"
  echo "instructions of the $((2 * lines))-line export against the $lines-line one (at most 2.4)"
  printf '%-16s %14s %12s %10s %10s\n' program instructions "export" "per byte" "2x lines"
  # count_instructions DIR EXPORT_NAME EXE: the instructions of one whole run.
  count_instructions() {
    keep_only_export "$1" "$2"
    rm -f "$work/callgrind.out"
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
      "$3" --console --yes --dir "$1" </dev/null >/dev/null 2>&1 || true
    awk '/^totals:/ {print $2}' "$work/callgrind.out" 2>/dev/null || true
  }
  for program in "${programs[@]}"; do
    exe="$build/$program/$program"
    [ -x "$exe" ] || continue
    name=${export_file[$program]}
    small="$work/$program-30-$lines"
    large="$work/$program-30-$((2 * lines))"
    instructions=$(count_instructions "$small" "$name" "$exe")
    large_instructions=$(count_instructions "$large" "$name" "$exe")
    bytes=$(stat -c %s "$small/$name")
    if [ -z "$instructions" ] || [ -z "$large_instructions" ]; then
      echo "$program: callgrind did not complete"
      missed+=1
      continue
    fi
    awk -v p="$program" -v i="$instructions" -v l="$large_instructions" -v b="$bytes" 'BEGIN {
      printf "%-16s %14d %10.1fMB %10.1f %10.2f\n", p, i, b / 1048576, i / b, l / i
    }'
    awk -v i="$instructions" -v l="$large_instructions" 'BEGIN {exit !(l / i <= 2.4)}' || missed+=1
  done
  echo "Where they go: valgrind --tool=callgrind on a generated export, then callgrind_annotate."
fi

echo
echo "Micro-benchmarks"
"$build/bench/micro_benchmarks" --benchmark_min_time=0.2

if [ "$window" = yes ] && [ -x "$build/bench/window_benchmark" ]; then
  echo
  echo "Window run (Qt offscreen) against the terminal run, 30000 faultless records, median of 5"
  "$build/bench/window_benchmark" --records 30000 --runs 5 || missed+=1
fi

echo
if ((missed > 0)); then
  echo "$missed target(s) missed."
else
  echo "Every target met."
fi
