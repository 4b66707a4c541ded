#!/usr/bin/env bash
# lbx against tar on the same files, in the same run:
#   create: 1,000 files of 512 KiB, `lbx create` (with and without its flush
#           to disk; tar does not flush) against `tar -cf`
#   list:   a packet and a tar archive of the same 100,000 entries of 1 KiB,
#           `lbx list` against `tar -tf`
# Each figure is the best of RUNS runs (default 3) with a warm page cache.
# Ratios are lbx / tar: 1.00x or less means lbx is as fast as tar or faster.
set -euo pipefail
cd "$(dirname "$0")/.."
lbx=$(realpath "${LBX:-build/bin/lbx}")
runs=${RUNS:-3}
[[ -x "$lbx" ]] || { echo "no $lbx: build first (./scripts/build.sh)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lbx-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Best wall-clock time of the command in milliseconds; output discarded.
best_ms() {
    local best=""
    for ((i = 0; i < runs; i++)); do
        rm -f "$work/out.lbx" "$work/out.tar"
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        echo "  $(basename "$1") ${*:2:1}: $ms ms" >&2
        if [[ -z "$best" || $ms -lt $best ]]; then best=$ms; fi
    done
    echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", (b > 0 ? a / b : 0) }'; }
secs() { awk -v ms="$1" 'BEGIN { printf "%.3f s", ms / 1000 }'; }

echo "preparing files in $work ..." >&2
mkdir "$work/big" "$work/small"
head -c $((1000 * 512 * 1024)) /dev/urandom | (cd "$work/big" && split -b $((512 * 1024)) -a 4 -d - f)
head -c $((100000 * 1024)) /dev/urandom | (cd "$work/small" && split -b 1024 -a 6 -d - e)
(cd "$work/small" && "$lbx" create --no-sync ../many.lbx e* && tar -cf ../many.tar e*)
sync
echo "timing ..." >&2

cd "$work/big"
tar_create=$(best_ms tar -cf ../out.tar f*)
lbx_create=$(best_ms "$lbx" create ../out.lbx f*)
lbx_create_nosync=$(best_ms "$lbx" create --no-sync ../out.lbx f*)
cd "$work"
tar_list=$(best_ms tar -tf many.tar)
lbx_list=$(best_ms "$lbx" list many.lbx)
lbx_list_csv=$(best_ms "$lbx" list --csv many.lbx)

echo
echo "create, 1,000 files of 512 KiB (best of $runs)"
printf '  %-28s %10s\n' "tar -cf" "$(secs "$tar_create")"
printf '  %-28s %10s   %s of tar\n' "lbx create (flushes to disk)" "$(secs "$lbx_create")" "$(ratio "$lbx_create" "$tar_create")"
printf '  %-28s %10s   %s of tar\n' "lbx create --no-sync" "$(secs "$lbx_create_nosync")" "$(ratio "$lbx_create_nosync" "$tar_create")"
echo "list, 100,000 entries of 1 KiB (best of $runs)"
printf '  %-28s %10s\n' "tar -tf" "$(secs "$tar_list")"
printf '  %-28s %10s   %s of tar\n' "lbx list" "$(secs "$lbx_list")" "$(ratio "$lbx_list" "$tar_list")"
printf '  %-28s %10s   %s of tar\n' "lbx list --csv" "$(secs "$lbx_list_csv")" "$(ratio "$lbx_list_csv" "$tar_list")"
