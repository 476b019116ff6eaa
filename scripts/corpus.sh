#!/usr/bin/env bash
# Runs the four built converters in the terminal over a fixed corpus of exports, with the clock
# frozen, and keeps everything each run leaves: standard output and error, the exit status and
# every file of the program folder. Two such result folders, made from two builds, must be equal
# byte for byte unless a change means to alter what the programs do:
#
#   scripts/corpus.sh BUILD OUT          run BUILD's programs (BUILD/<program>/<program>) and
#                                        put the results in OUT (made anew)
#   diff -r OUT-before OUT-after         compare two results
#
# The corpus: the sample exports of examples/, generated exports of several sizes and shares of
# problem records (BUILD/bench/generate_export, so BUILD needs CONVERTERS_BENCH=ON), and the
# exports an office gets wrong: empty, blank lines only, not an export at all, saved as UTF-8
# (with and without byte order mark), line ends without CR, lines cut short, two school sites,
# no export, and a second run beside the first one's documents. Needs faketime (Debian's
# package of that name).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: scripts/corpus.sh BUILD OUT" >&2; exit 2; }
# BUILD and OUT as the caller named them, before the script moves to the project's folder.
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
cd "$(dirname "$0")/.."
fake=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$fake" ] || { echo "corpus.sh: faketime is not installed (apt-get install faketime)" >&2; exit 1; }
generate=$build/bench/generate_export
[ -x "$generate" ] || { echo "corpus.sh: $generate missing (build with -DCONVERTERS_BENCH=ON)" >&2; exit 1; }

rm -rf "${out:?}"/*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A export_name=(
  [registry_export]=export2.tab [exam_results]=exam_results.tab
  [section_survey]=export1.tab [graduate_survey]=istat.tab
)

# run PROGRAM CASE DIR TIME: one terminal run in DIR at the frozen TIME; results in OUT/PROGRAM/CASE
# (a second run of the same case adds its results with the suffix .2).
run() {
  local program=$1 name=$2 dir=$3 time=$4 result=$out/$1/$2 status=0
  [ -d "$result" ] && result=$result.2
  mkdir -p "$result"
  LD_PRELOAD=$fake FAKETIME="$time" TZ=UTC \
    "$build/$program/$program" --console --yes --dir "$dir" </dev/null \
    >"$result/stdout" 2>"$result/stderr" || status=$?
  echo "$status" >"$result/status"
  # The folder differs from one call to the next; the texts name it as WORK.
  sed -i "s|$work|WORK|g" "$result/stdout" "$result/stderr"
  mkdir -p "$result/files"
  cp -p "$dir"/* "$result/files/" 2>/dev/null || true
  rm -f "$result/files/${export_name[$program]}"
  (cd "$dir" && ls -l --time-style=+ | awk 'NR > 1 { print $1, $5, $NF }') >"$result/listing"
}

# with_export PROGRAM CASE: a fresh program folder holding the export on standard input.
with_export() {
  local dir=$work/$1-$2
  rm -rf "$dir"
  mkdir -p "$dir"
  cat >"$dir/${export_name[$1]}"
  run "$1" "$2" "$dir" "2026-12-13 10:00:00"
}

# Replaces field FIELD of the last line with VALUE and appends it: a second site or school.
second_site() {  # FIELD VALUE
  awk -F'\t' -v OFS='\t' -v f="$1" -v v="$2" '{ print } END { $f = v; print }'
}

for program in registry_export exam_results section_survey graduate_survey; do
  sample=examples/${export_name[$program]}
  with_export "$program" sample <"$sample"
  for spec in 1:0:1 10:30%:2 500:10%:3 2000:10%:4 2000:30%:5 3000:30%:6; do
    IFS=: read -r lines share seed <<<"$spec"
    "$generate" "$program" "$lines" "$share" "$seed" | with_export "$program" "gen-$lines-$seed"
  done
  printf '' | with_export "$program" empty
  printf '\r\n\r\n\r\n' | with_export "$program" blank-lines
  python3 -c 'import random, sys; random.seed(7); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(5000)))' |
    with_export "$program" random-bytes
  printf 'Nome\tCognome\tClasse\r\nRossi\tMario\t3A\r\n' | with_export "$program" spreadsheet
  iconv -f CP1252 -t UTF-8 "$sample" | with_export "$program" utf8
  { printf '\357\273\277'; iconv -f CP1252 -t UTF-8 "$sample"; } | with_export "$program" utf8-bom
  sed 's/\r$//' "$sample" | with_export "$program" lf-only
  awk -F'\t' -v OFS='\t' 'NR == 2 { NF = 5 } { print }' "$sample" | with_export "$program" short-line
  second_site 1 ZZPS09900Z <"$sample" | with_export "$program" other-first-field
  second_site 3 ZZPS09900Z <"$sample" | with_export "$program" other-third-field

  dir=$work/$program-missing
  mkdir -p "$dir"
  run "$program" missing "$dir" "2026-12-13 10:00:00"

  # A second run beside the first one's documents: a minute later, then in the same second.
  dir=$work/$program-again
  mkdir -p "$dir"
  cp "$sample" "$dir/${export_name[$program]}"
  run "$program" again "$dir" "2026-12-13 10:00:00"
  run "$program" again "$dir" "2026-12-13 10:01:00"
  run "$program" same-second "$dir" "2026-12-13 10:01:00"
done
echo "corpus.sh: $(find "$out" -name status | wc -l) runs in $out"
