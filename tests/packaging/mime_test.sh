#!/usr/bin/env bash
# Compiles the packet type into a scratch MIME database and checks that a
# packet is known by its name (any letter case) and by its first bytes.
set -euo pipefail
update_mime_database=$1
package=$2
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
mkdir "$db/packages"
cp "$package" "$db/packages/lumbrix.xml"
"$update_mime_database" "$db"

fail() { echo "FAIL: $*" >&2; exit 1; }
grep -q '^[0-9]*:application/x-lumbrix-packet:\*\.lbx$' "$db/globs2" || fail "no *.lbx glob in globs2"
grep -q ':cs' "$db/globs2" && grep ':cs' "$db/globs2" | grep -q lumbrix && fail "*.lbx must match any letter case"
grep -a -q 'application/x-lumbrix-packet' "$db/magic" || fail "no magic rule"
grep -a -q 'LBXID:' "$db/magic" || fail "magic does not look for LBXID:"
grep -q 'application/x-lumbrix-packet' "$db/types" || fail "type not listed"
echo "ok"
