#!/usr/bin/env bash
# Installs what the converters need to build and test on a Debian machine (as root, or through
# sudo). Packages already there are left alone, so running it again is quick.
set -euo pipefail

# qt6-translations-l10n: the toolkit's own texts in Italian (menus, box buttons), for the
# operator. openbox and libx11-dev: the window tests place the window under a real window
# manager and stand in for a clipboard manager.
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
          qt6-translations-l10n xvfb xauth openbox libx11-dev)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installo: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
