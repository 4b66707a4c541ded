#!/usr/bin/env bash
# Installs the build into a scratch root and checks the layout: programs in
# lib/lumbrix with relative links in bin, lbx finding lbxsfx.dat beside its
# real self when started through its link, the desktop files in place.
set -euo pipefail
build=$1
cmake=$2
payload_offset=$3
sfx_built=$4 # 1 when the self-extractor is part of the build
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
usr=$root/usr
[[ -x $usr/lib/lumbrix/lbx ]] || fail "lib/lumbrix/lbx missing"
[[ $(readlink "$usr/bin/lbx") == ../lib/lumbrix/lbx ]] || fail "bin/lbx is not a relative link into lib/lumbrix"
for item in "$usr"/bin/*; do
    [[ -L $item ]] || fail "$item: bin holds only links into lib/lumbrix"
done
[[ -f $usr/share/applications/lumbrix.desktop ]] || fail "desktop file missing"
[[ -f $usr/share/mime/packages/lumbrix.xml ]] || fail "MIME package missing"
[[ -f $usr/share/icons/hicolor/scalable/apps/lumbrix.svg ]] || fail "icon missing"
if [[ -e $usr/lib/lumbrix/lumbrix ]]; then
    [[ $(readlink "$usr/bin/lumbrix") == ../lib/lumbrix/lumbrix ]] || fail "bin/lumbrix is not a relative link"
fi
if [[ $sfx_built == 1 ]]; then
    [[ -f $usr/lib/lumbrix/lbxsfx.dat ]] || fail "lbxsfx.dat is not beside the programs"
    [[ $(stat -c %s "$usr/lib/lumbrix/lbxsfx.dat") == "$payload_offset" ]] || fail "lbxsfx.dat has changed its length"
fi

# Through the link in bin, lbx still finds lbxsfx.dat in lib/lumbrix.
[[ -f $usr/lib/lumbrix/lbxsfx.dat ]] || head -c "$payload_offset" /dev/zero >"$usr/lib/lumbrix/lbxsfx.dat"
echo hello >"$root/a.txt"
"$usr/bin/lbx" sfx "$root/s.exe" "$root/a.txt" || fail "lbx sfx through bin/lbx"
cmp -n "$payload_offset" "$root/s.exe" "$usr/lib/lumbrix/lbxsfx.dat" || fail "sfx does not start with lbxsfx.dat"
echo "ok"
