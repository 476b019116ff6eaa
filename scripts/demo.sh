#!/usr/bin/env bash
# Builds the converters and runs each one on its sample export from examples/, in a folder of
# its own under out/demo/. With a display each program opens its window (press "Continua" to go
# on to the next); without one it runs in the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null

mode=()
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  mode=(--console --yes)
fi

declare -A exports=([registry_export]=export2.tab [exam_results]=exam_results.tab
                    [section_survey]=export1.tab [graduate_survey]=istat.tab)
for program in registry_export exam_results section_survey graduate_survey; do
  binary="build/$program/$program"
  sample="examples/${exports[$program]}"
  folder="out/demo/$program"
  rm -rf "$folder" && mkdir -p "$folder"
  cp "$sample" "$folder/"
  echo "== $program  (cartella $folder)"
  status=0
  "$binary" "${mode[@]}" --dir "$folder" || status=$?
  printf '\n-- uscita %s; documenti in %s:\n' "$status" "$folder"
  ls -1 "$folder" | sed 's/^/   /'
done
