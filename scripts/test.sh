#!/usr/bin/env bash
# Runs every test: the unit and GUI tests (Qt offscreen, FLTK under a virtual
# X server), then a bounded fuzz run of the packet walk.
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
xvfb_pid=""
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
    export DISPLAY=:97
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
    sleep 1
fi

ctest --test-dir build --output-on-failure -j "$(nproc)"
./scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
