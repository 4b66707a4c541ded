#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, only those
# that are missing. Run as root (or through sudo).
set -euo pipefail

packages=(
    # toolchain and tests
    g++ cmake ninja-build pkg-config binutils googletest libgtest-dev libgmock-dev
    clang-14 libclang-rt-14-dev
    # the editor
    qt6-base-dev libgl-dev libxkbcommon-dev fonts-dejavu-core
    # the self-extractor (FLTK, linked statically) and its window tests
    libfltk1.3-dev xvfb xauth
    # ...and the X11 client libraries its static libfltk.a links against
    libx11-dev libxext-dev libxft-dev libxrender-dev libxfixes-dev libxcursor-dev libxinerama-dev
    libfontconfig-dev
    # command-line parsing, CSV, JSON
    libcli11-dev libcsv-dev nlohmann-json3-dev
    # opening files with the desktop's application; desktop files
    xdg-utils desktop-file-utils shared-mime-info
    # benchmarks compare against these
    tar coreutils time
    # the README's screenshot (scripts/screenshot.sh)
    x11-apps netpbm
)

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
    SUDO=sudo
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
