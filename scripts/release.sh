#!/usr/bin/env bash
# Builds the release from scratch and packs it into dist/:
#   convertitori-<version>-windows.zip       64-bit/ and 32-bit/, each with the four .exe and,
#                                            in riga-di-comando/, their .com twins for the
#                                            command prompt; the guide (LEGGIMI.txt and
#                                            GUIDA.html), SHA256SUMS.txt
#   convertitori-<version>-linux-x86_64.tar.gz  convertitori-<version>-linux-x86_64/ with the four
#                                            Linux programs, the window module they load beside
#                                            them (libconverters_window.so), the guide,
#                                            SHA256SUMS.txt
# The version is the project's (CMakeLists.txt). The archives are reproducible: the same commit
# gives the same bytes, wherever the tree lies (time stamps fixed to the commit's time, entries
# sorted, owners and permissions fixed, no build path in a program).
#
#   scripts/release.sh              installs what it needs (apt-get), builds, packs
#   scripts/release.sh --twice      builds a second time in another folder, compares the archives
#   scripts/release.sh --check      then checks the archives: their entries, the sums, the guide,
#                                   and the 64-bit (windows and terminal) and 32-bit (terminal)
#                                   programs under Wine against the Linux programs, byte for byte
#                                   (scripts/windows-check.py, with larger exports made by the
#                                   generator of bench/, built for the check); on a machine that
#                                   cannot start 32-bit programs the 32-bit runs are skipped,
#                                   saying so
#   scripts/release.sh --check-only checks dist/ as it is, without building
#   scripts/release.sh --no-install for a machine that has the packages already
# Exits non-zero when a build, a comparison or a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build=1 twice=0 check=0 install=1
for option in "$@"; do
  case "$option" in
    --twice) twice=1 ;;
    --check) check=1 ;;
    --check-only) check=1 build=0 ;;
    --no-install) install=0 ;;
    -h | --help)
      awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"
      exit 0
      ;;
    *)
      echo "release.sh: opzione sconosciuta $option" >&2
      exit 2
      ;;
  esac
done

programs=(registry_export exam_results section_survey graduate_survey)
# The Qt window of the Linux programs: they link no window toolkit and load this file from their
# own folder when they open the window (frame/window_module.h).
window_module=libconverters_window.so
version=$(sed -n 's/^project([^)]*VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release.sh: nessuna versione in CMakeLists.txt" >&2; exit 1; }
windows_zip=dist/convertitori-$version-windows.zip
# The console twins lie apart from the programs: with extensions hidden, as Windows hides them,
# the operator sees the four programs only once.
console_folder=riga-di-comando
linux_name=convertitori-$version-linux-x86_64
linux_tar=dist/$linux_name.tar.gz

# --- Packages ----------------------------------------------------------------------------------
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "== Installo: ${missing[*]}"
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 \
    install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
if [ "$install" -eq 1 ]; then
  packages=(cmake ninja-build g++ qt6-base-dev g++-mingw-w64-x86-64 g++-mingw-w64-i686 zip unzip
            binutils git pandoc googletest)
  if [ "$check" -eq 1 ]; then
    # 32-bit Wine runs the 32-bit programs; Debian ships it for the i386 architecture.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      "${as_root[@]}" dpkg --add-architecture i386
    fi
    # The checks of scripts/windows-check.py (Python): a window manager and screenshots; the
    # generator of larger exports builds with Google Benchmark's headers.
    packages+=(wine wine64 wine32:i386 xvfb xauth openbox xdotool xclip x11-utils imagemagick perl
               python3 libbenchmark-dev)
  fi
  install_missing "${packages[@]}"
fi

# Archive times are the commit's time, so that a run tomorrow gives the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
    echo "release.sh: fuori da git, indicare SOURCE_DATE_EPOCH" >&2
    exit 1
  }
fi
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C

# --- Build and pack ----------------------------------------------------------------------------
# The operator's guide, made from docs/GUIDA.md by pandoc in two forms:
# - LEGGIMI.txt, plain text for Notepad: no Markdown marks (headings underlined, lists with
#   dashes), text lines of at most 78 characters, the program texts with their own straight
#   quotes (no typographic ones). UTF-8 with a byte order mark and CR LF line ends: Notepad reads
#   UTF-8 with that mark correctly on every version from Windows 7 on (without it, Notepad
#   before Windows 10 1903 takes the file for the ANSI code page and garbles the accents); CR LF
#   is the only line end older Notepad breaks lines at. Linux editors read both as well.
# - GUIDA.html, the same guide for a browser and for printing, its style inside the file
#   (scripts/lib/guida.html).
guide_input=(-f markdown-smart-raw_html-raw_tex docs/GUIDA.md)
make_guide() {  # folder
  {
    printf '\357\273\277'
    pandoc "${guide_input[@]}" -t plain --columns=78 --lua-filter=scripts/lib/leggimi.lua |
      sed 's/\r$//; s/$/\r/'
  } >"$1/LEGGIMI.txt"
  pandoc "${guide_input[@]}" -t html5 --template=scripts/lib/guida.html \
    --metadata pagetitle="Convertitori per la segreteria scolastica - Guida" |
    sed 's/\r$//' >"$1/GUIDA.html"
}

# Sums of the files of a folder (CR LF where they are read on Windows; sha256sum -c takes both).
make_sums() {  # folder line-end
  local sums
  sums=$(cd "$1" && find . -type f | sed 's|^\./||' | sort | xargs -d '\n' sha256sum)
  printf '%s\n' "$sums" | sed "s/\$/$2/" >"$1/SHA256SUMS.txt"
}

# Fixed time, owner and permissions for every staged file, so only the contents count: the
# programs 755, everything else (the window module among them) 644.
fix_metadata() {  # folder
  find "$1" -type d -exec chmod 755 {} +
  find "$1" -type f -exec chmod 644 {} +
  local program
  for program in "${programs[@]}"; do
    chmod 755 "$1"/windows/*-bit/"$program".exe "$1"/windows/*-bit/"$console_folder/$program".com \
      "$1/linux/$linux_name/$program"
  done
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

build_release() {  # work-folder dist-folder
  local work=$1 out=$2
  rm -rf "$work" "$out"
  mkdir -p "$work" "$out"

  echo "== Linux x86_64 ($work/linux)"
  cmake -S . -B "$work/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONVERTERS_TESTS=OFF \
    -DCONVERTERS_WITH_QT=ON >/dev/null
  cmake --build "$work/linux" --target "${programs[@]}"
  local arch toolchain
  for arch in 64 32; do
    toolchain=cmake/mingw-w64.cmake
    [ "$arch" = 32 ] && toolchain=cmake/mingw-w64-i686.cmake
    echo "== Windows $arch bit ($work/windows-$arch)"
    cmake -S . -B "$work/windows-$arch" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCONVERTERS_WITH_QT=OFF -DCONVERTERS_TESTS=OFF >/dev/null
    # Everything: the programs and, where the build makes them, their console twins.
    cmake --build "$work/windows-$arch"
  done

  local stage=$work/stage program
  mkdir -p "$stage/windows" "$stage/linux/$linux_name"
  for arch in 64 32; do
    mkdir -p "$stage/windows/$arch-bit/$console_folder"
    for program in "${programs[@]}"; do
      cp "$work/windows-$arch/$program/$program.exe" "$stage/windows/$arch-bit/"
      cp "$work/windows-$arch/$program/$program.com" "$stage/windows/$arch-bit/$console_folder/"
    done
  done
  make_guide "$stage/windows"
  make_sums "$stage/windows" '\r'
  for program in "${programs[@]}"; do
    strip --strip-all -o "$stage/linux/$linux_name/$program" "$work/linux/$program/$program"
  done
  # The module as the build puts it beside each program (the dynamic symbols stay: its entry
  # and what it takes from the toolkit).
  strip --strip-all -o "$stage/linux/$linux_name/$window_module" \
    "$work/linux/${programs[0]}/$window_module"
  make_guide "$stage/linux/$linux_name"
  make_sums "$stage/linux/$linux_name" ''
  fix_metadata "$stage"

  # zip -X leaves out owners and extra time fields; the DOS times are those of the files (UTC).
  (cd "$stage/windows" && find . -type f | sed 's|^\./||' | sort |
    zip -X -D -q -9 "$root/$out/${windows_zip#dist/}" -@)
  tar -C "$stage/linux" --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner -cf - "$linux_name" |
    gzip -n -9 >"$out/${linux_tar#dist/}"
  echo "== $out:"
  (cd "$out" && sha256sum -- *)
}

if [ "$build" -eq 1 ]; then
  if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "== ATTENZIONE: modifiche non registrate nel repository; gli archivi non corrispondono" \
      "al commit $(git rev-parse --short HEAD)"
  fi
  build_release build-release dist
  if [ "$twice" -eq 1 ]; then
    # The second build lies in another folder: the bytes must not depend on where it was made.
    build_release build-release-twice/build build-release-twice/dist
    for archive in "$windows_zip" "$linux_tar"; do
      if ! cmp "$archive" "build-release-twice/${archive}"; then
        echo "release.sh: $archive non è riproducibile" >&2
        exit 1
      fi
    done
    echo "== Riproducibile: due compilazioni danno gli stessi archivi"
  fi
fi

[ "$check" -eq 1 ] || exit 0

# --- Check -------------------------------------------------------------------------------------
echo "== Verifica degli archivi"
check_dir=build-release/check
rm -rf "$check_dir"
mkdir -p "$check_dir/zip" "$check_dir/tar"
unzip -q "$windows_zip" -d "$check_dir/zip"
tar -C "$check_dir/tar" -xzf "$linux_tar"
failures=0
fail() {
  echo "   ERRORE: $*"
  failures=$((failures + 1))
}

# Entries: exactly the programs, their console twins apart, the guide and the sums.
expected_zip=(LEGGIMI.txt GUIDA.html SHA256SUMS.txt)
for arch in 64 32; do
  for program in "${programs[@]}"; do
    expected_zip+=("$arch-bit/$program.exe" "$arch-bit/$console_folder/$program.com")
  done
done
expected_tar=("$linux_name/" "$linux_name/LEGGIMI.txt" "$linux_name/GUIDA.html"
              "$linux_name/SHA256SUMS.txt"
              "$linux_name/$window_module")
for program in "${programs[@]}"; do expected_tar+=("$linux_name/$program"); done
[ "$(unzip -Z1 "$windows_zip" | sort)" = "$(printf '%s\n' "${expected_zip[@]}" | sort)" ] ||
  fail "voci dello zip inattese: $(unzip -Z1 "$windows_zip" | tr '\n' ' ')"
[ "$(tar -tzf "$linux_tar" | sort)" = "$(printf '%s\n' "${expected_tar[@]}" | sort)" ] ||
  fail "voci del tar inattese: $(tar -tzf "$linux_tar" | tr '\n' ' ')"

(cd "$check_dir/zip" && sha256sum --quiet -c SHA256SUMS.txt) || fail "somme dello zip"
(cd "$check_dir/tar/$linux_name" && sha256sum --quiet -c SHA256SUMS.txt) || fail "somme del tar"
for guide in "$check_dir/zip/LEGGIMI.txt" "$check_dir/tar/$linux_name/LEGGIMI.txt"; do
  [ "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$guide senza BOM"
  ! grep -qv $'\r$' "$guide" || fail "$guide ha righe senza CR LF"
  iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null 2>&1 || fail "$guide non è UTF-8"
  # Plain text: no heading marks, code quotes, table rules or emphasis of Markdown.
  marks=$(grep -nE '^#|`|[|][-:]{3,}|[*][*]' "$guide" | head -3 | tr -d '\r') || true
  [ -z "$marks" ] || fail "$guide contiene segni di Markdown: $marks"
done
for guide in LEGGIMI.txt GUIDA.html; do
  cmp -s "$check_dir/zip/$guide" "$check_dir/tar/$linux_name/$guide" ||
    fail "le due copie di $guide differiscono"
done
grep -q '^<html lang="it">' "$check_dir/zip/GUIDA.html" &&
  grep -q '^</html>' "$check_dir/zip/GUIDA.html" || fail "GUIDA.html non è una pagina completa"

# Every program and twin: only system DLLs, and the version information of the release, whose
# original file name is the file's own.
for exe in "$check_dir"/zip/*-bit/*.exe "$check_dir"/zip/*-bit/"$console_folder"/*.com; do
  [ -e "$exe" ] || continue
  if ! headers=$(x86_64-w64-mingw32-objdump -p "$exe" 2>/dev/null); then
    fail "$exe non è un programma Windows"
    continue
  fi
  imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  for dll in $imports; do
    case "$dll" in
      kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | advapi32.dll | shell32.dll | \
        comctl32.dll | comdlg32.dll | ole32.dll | shlwapi.dll | ws2_32.dll) ;;
      *) fail "$exe importa $dll" ;;
    esac
  done
  strings -el "$exe" | grep -x "$version" >/dev/null || fail "$exe senza la versione $version"
  strings -el "$exe" | grep -x "$(basename "$exe")" >/dev/null ||
    fail "$exe non porta il proprio nome come nome originale"
done
# Programs print their version (the Linux ones here, the Windows ones under Wine below).
for program in "${programs[@]}"; do
  [ "$("$check_dir/tar/$linux_name/$program" --version)" = "$program $version" ] ||
    fail "$program --version"
done
# The Linux programs link no window toolkit (a run in the terminal loads none); the window
# module links Qt and exports its entry alone.
for program in "${programs[@]}"; do
  needed=$(readelf -d "$check_dir/tar/$linux_name/$program" |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  for library in $needed; do
    case "$library" in
      libstdc++.so.* | libm.so.* | libgcc_s.so.* | libc.so.* | libdl.so.*) ;;
      *) fail "$program usa $library" ;;
    esac
  done
done
module_file="$check_dir/tar/$linux_name/$window_module"
readelf -d "$module_file" 2>/dev/null | grep -q 'NEEDED.*\[libQt6Widgets\.so' ||
  fail "$window_module non è il modulo Qt della finestra"
exports=$(nm -D --defined-only "$module_file" 2>/dev/null | awk '{print $NF}' | tr '\n' ' ')
[ "$exports" = "converters_window_run " ] || fail "$window_module esporta: $exports"
# Each program opens its window from the module beside it: on the toolkit's offscreen screen,
# in an empty folder, the box that says the export is missing confirms itself and the program
# ends with status 1, having written nothing to the terminal.
empty_folder="$check_dir/empty"
mkdir -p "$empty_folder"
for program in "${programs[@]}"; do
  status=0
  errors=$(DISPLAY=:973 QT_QPA_PLATFORM=offscreen CONVERTERS_TEST_CONFIRM_BOXES=1 \
    timeout 60 "$check_dir/tar/$linux_name/$program" --dir "$empty_folder" 2>&1 >/dev/null) ||
    status=$?
  if [ "$status" -ne 1 ] || grep -q Impossibile <<<"$errors"; then
    fail "$program non apre la finestra (uscita $status): $errors"
  fi
done

# The shipped programs in the layout the Windows check takes: <program>/<program>.exe.
for arch in 64 32; do
  for program in "${programs[@]}"; do
    mkdir -p "$check_dir/windows-$arch/$program"
    cp "$check_dir/zip/$arch-bit/$program.exe" \
      "$check_dir/zip/$arch-bit/$console_folder/$program.com" "$check_dir/windows-$arch/$program/"
  done
done
# The check tools of the build (the file-system check) keep their place beside the programs.
for arch in 64 32; do
  if [ -d "build-release/windows-$arch" ]; then
    (cd "build-release/windows-$arch" && find . -name '*_check.exe' -print0) |
      while IFS= read -r -d '' tool; do
        mkdir -p "$check_dir/windows-$arch/$(dirname "$tool")"
        cp "build-release/windows-$arch/$tool" "$check_dir/windows-$arch/$tool"
      done
  fi
done
for program in "${programs[@]}"; do
  mkdir -p "$check_dir/linux/$program"
  cp "$check_dir/tar/$linux_name/$program" "$check_dir/tar/$linux_name/$window_module" \
    "$check_dir/linux/$program/"
done
# The generator of larger exports, for the runs of thousands of records (the window among them
# that gets keys and clicks while it works). It is a tool of the check, not of the release.
echo "== Generatore di esportazioni (build-release/tools)"
cmake -S . -B build-release/tools -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONVERTERS_WITH_QT=OFF \
  -DCONVERTERS_TESTS=OFF -DCONVERTERS_BENCH=ON >/dev/null
cmake --build build-release/tools --target generate_export
mkdir -p "$check_dir/linux/bench"
cp build-release/tools/bench/generate_export "$check_dir/linux/bench/"

if [ ! -x scripts/windows-check.py ]; then
  fail "scripts/windows-check.py manca: i programmi Windows non sono stati provati sotto Wine"
else
  echo "== Programmi a 64 bit sotto Wine"
  scripts/windows-check.py "$check_dir/windows-64" "$check_dir/linux" ||
    fail "i programmi a 64 bit differiscono da quelli Linux"
  # Some machines of the same kind run no 32-bit program at all (a kernel without 32-bit
  # support): there the 32-bit programs are built and their archive checked above, not run.
  if refusal=$(. scripts/lib/wine.sh && wine_32bit_refused); then
    echo "== Programmi a 32 bit sotto Wine: SALTATI, questa macchina non avvia programmi a" \
         "32 bit ($refusal)"
  else
    echo "== Programmi a 32 bit sotto Wine (terminale)"
    scripts/windows-check.py "$check_dir/windows-32" "$check_dir/linux" --terminal-only ||
      fail "i programmi a 32 bit differiscono da quelli Linux"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "== $failures errori"
  exit 1
fi
echo "== Archivi e programmi verificati"
