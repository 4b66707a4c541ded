#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor built in build/ (run ./scripts/build.sh
# first) with a small generated packet open, on a virtual X server.
# Needs Xvfb, xwd (x11-apps) and netpbm, which ./scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
editor=build/bin/lumbrix
[[ -x "$editor" ]] || { echo "no $editor: run ./scripts/build.sh first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
editor_pid=""
cleanup() {
    [[ -n "$editor_pid" ]] && kill "$editor_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# One entry: file name, data, then header lines.
entry() {
    local name=$1 data=$2
    shift 2
    printf 'LBXID:1.0\r\nFILE:%s\r\nLEN:%d\r\n' "$name" "${#data}"
    for line in "$@"; do printf '%s\r\n' "$line"; done
    printf '\r\n%s' "$data"
}
packet=$work/drawings.lbx
{
    entry "gearbox-housing.dwg" "$(head -c 48213 /dev/zero | tr '\0' 'g')" \
        "INFO:Gearbox housing, rev. C" "CUSTOMER:Hartmann GmbH" "PART:GB-1120"
    entry "shaft-seal.pdf" "$(head -c 9120 /dev/zero | tr '\0' 's')" \
        "INFO:Shaft seal data sheet" "CUSTOMER:Nordwerk AG" "PART:SS-40"
    entry "bearing-cap.dwg" "$(head -c 17444 /dev/zero | tr '\0' 'b')" \
        "INFO:Bearing cap" "CUSTOMER:Hartmann GmbH" "PART:BC-7"
    entry "assembly-notes.txt" "$(head -c 1530 /dev/zero | tr '\0' 'a')" \
        "INFO:Assembly notes" "CUSTOMER:Atlas Pumpen" "PART:GB-1120"
} > "$packet"

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1

DISPLAY=$display QT_QPA_PLATFORM=xcb "$editor" -geometry 760x250+0+0 "$packet" >/dev/null 2>&1 &
editor_pid=$!
sleep 3

mkdir -p "$(dirname "$out")"
xwd -silent -display "$display" -name "Lumbrix V0.3 beta 1 - drawings.lbx" | xwdtopnm 2>/dev/null | pnmtopng > "$out"
echo "wrote $out"
