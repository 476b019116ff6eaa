#!/usr/bin/env bash
# Draws the icon of each Windows program into frame/win32/icons/<program>.ico: a rounded tile in
# the program's colour with its letter in white, so that four .exe in one folder are told apart
# at a glance (the Linux window paints the same letters and colours). The .ico files are kept in
# the repository, so a build needs no drawing tool; run this only to change them. Needs
# ImageMagick and the DejaVu fonts (apt-get install imagemagick fonts-dejavu-core).
set -euo pipefail
cd "$(dirname "$0")/.."

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
declare -A letters=([registry_export]=A [exam_results]=E [section_survey]=S [graduate_survey]=D)
declare -A colours=([registry_export]='#1E5AA8' [exam_results]='#2E7D32'
                    [section_survey]='#C75B12' [graduate_survey]='#6A1B9A')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in registry_export exam_results section_survey graduate_survey; do
  convert -size 256x256 xc:none -fill "${colours[$program]}" \
    -draw 'roundrectangle 8,8 247,247 40,40' -font "$font" -pointsize 190 -fill white \
    -gravity center -annotate +0+6 "${letters[$program]}" -depth 8 \
    -define png:exclude-chunks=date,time "$work/$program.png"
  # 256 px is stored as PNG (Vista and later), the small sizes as bitmaps for every version.
  convert "$work/$program.png" -depth 8 -define icon:auto-resize=256,48,32,24,16 \
    "frame/win32/icons/$program.ico"
  echo "frame/win32/icons/$program.ico"
done
