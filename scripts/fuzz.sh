#!/usr/bin/env bash
# Builds the packet-walk fuzzer with clang 14 (address and undefined-behaviour
# sanitizers) and runs it for a bounded time over a copy of the seed corpus.
# A crash fails the run; copy its input into tests/fuzz/corpus as a
# regression case once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DLUMBRIX_FUZZ_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target walk_fuzzer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work/"
mkdir -p build-fuzz/crashes
./build-fuzz/bin/walk_fuzzer -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 \
    -timeout=10 -artifact_prefix=build-fuzz/crashes/ "$work"
