#!/usr/bin/env bash
# Makes the Debian package of a built tree and checks it as a user's machine meets it: its
# files and dependencies, the menu entry and metadata validators, and the unpacked program
# starting on a fresh home, where it makes the user's data file.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
id=org.drawkeep.Drawkeep
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
fi
debs=("$work"/out/drawkeep_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: cpack made no single drawkeep_*.deb" >&2
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Every file under /usr, the ones the program and the desktop need among them, and nothing
# beside the program: an installed program's folder holds no data file.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/drawkeep ./usr/share/drawkeep/DRAWKEEP.HLP ./usr/share/drawkeep/DRAWKEEP.DAT \
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/icons/hicolor/256x256/apps/$id.png" ./usr/share/doc/drawkeep/copyright \
    ./usr/share/doc/drawkeep/changelog.Debian.gz; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
grep -v -e '^\./usr/' -e '^\./$' "$work/contents" | while read -r path; do
    echo "FAIL: the package puts $path outside /usr" >&2
    echo x
done | grep -q x && fail "files outside /usr"
[ "$(grep -c '^\./usr/bin/.' "$work/contents")" -eq 1 ] || fail "more than the program in /usr/bin"

# No maintainer scripts: installing or upgrading runs nothing, so it cannot touch a user's data.
dpkg-deb -e "$deb" "$work/control"
extra=$(ls "$work/control" | grep -v -x -e control -e md5sums || true)
[ -z "$extra" ] && echo "control files: control md5sums" || fail "maintainer scripts: $extra"

# The dependencies come from dpkg-shlibdeps; each is a Debian package (all are installed here,
# since the build needs them).
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libsqlite3-0 libc6 fonts-liberation2; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package"
done
for package in $(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/ //g'); do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "ok installed" ||
        fail "the dependency $package is not a package installed here"
done

root="$work/root"
dpkg -x "$deb" "$root"
file -b "$root/usr/bin/drawkeep" | grep -q "ELF.*, stripped" || fail "drawkeep is not a stripped ELF"
file -b "$root/usr/share/drawkeep/DRAWKEEP.DAT" | grep -q "SQLite 3" ||
    fail "the pristine data file is not an SQLite file"
file -b "$root/usr/share/icons/hicolor/256x256/apps/$id.png" | grep -q "PNG image data, 256 x 256" ||
    fail "the icon is not a 256 px PNG"
file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q "SVG" ||
    fail "the scalable icon is not an SVG"

# The copyright file in Debian's machine-readable form, and the changelog's latest entry naming
# the package's own version.
doc="$root/usr/share/doc/drawkeep"
head -1 "$doc/copyright" 2>/dev/null |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -q '^License: ' "$doc/copyright" 2>/dev/null || fail "the copyright file names no licence"
version=$(dpkg-deb -f "$deb" Version)
gzip -t "$doc/changelog.Debian.gz" 2>/dev/null || fail "the changelog is not a gzip file"
zcat "$doc/changelog.Debian.gz" 2>/dev/null | head -1 | grep -qF "drawkeep ($version) " ||
    fail "the changelog's latest entry is not for $version"
# The AppStream metadata lists its releases, the package's upstream version among them.
grep -qF "<release version=\"${version%-*}\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream metadata has no release ${version%-*}"
appstreamcli validate --no-net --strict --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" |
    grep -q releases-info-missing && fail "the AppStream metadata has no releases"

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
appstreamcli validate-tree --no-net --strict "$root/usr" || fail "appstreamcli validate-tree"

# The unpacked program on a fresh home: it makes the user's data file from the pristine one and
# is still running a second later; nothing is written beside it or into its share folder.
home="$work/home"
mkdir "$home"
data="$home/.local/share/Drawkeep/DRAWKEEP.DAT"
(cd "$root/usr/share/drawkeep" && md5sum ./*) >"$work/share.md5"
env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/drawkeep" >"$work/run.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
    [ -f "$data" ] || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.1
done
sleep 1
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "drawkeep ran offscreen from the unpacked package"
else
    wait "$pid" && rc=0 || rc=$?
    cat "$work/run.log" >&2
    fail "drawkeep ended early (exit status $rc)"
fi
pid=""
file -b "$data" 2>/dev/null | grep -q "SQLite 3" || fail "no data file was made at $data"
[ "$(ls "$root/usr/bin")" = drawkeep ] || fail "the program wrote beside itself: $(ls "$root/usr/bin")"
(cd "$root/usr/share/drawkeep" && md5sum --quiet -c "$work/share.md5") || fail "the share folder changed"

if [ "$failed" -ne 0 ]; then
    echo "check-package: $failed check(s) failed" >&2
    exit 1
fi
echo "check-package: every check passed"
