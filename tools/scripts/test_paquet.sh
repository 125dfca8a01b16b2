#!/usr/bin/env bash
# test_paquet.sh BUILD_DIR VERSION
# Builds the Debian package from BUILD_DIR (as `cmake --build BUILD_DIR --target
# package` does, into a folder of its own), unpacks it into a temporary root, and
# runs the unpacked program from there: its help in both languages, and a plan
# exported without a window from the default design the package installs. The
# user's settings are never touched: HOME and the XDG folders are temporary.
set -euo pipefail
build="$1"
version="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/paquet" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb="$tmp/paquet/zelmaro_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$tmp/paquet"; fail "no zelmaro_${version}_amd64.deb"; }

# dpkg-shlibdeps found the libraries: Qt's widgets are among the dependencies.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks Qt's widgets library"

root="$tmp/racine"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/zelmaro usr/share/applications/zelmaro.desktop \
         usr/share/icons/hicolor/scalable/apps/zelmaro.svg usr/share/icons/hicolor/48x48/apps/zelmaro.png \
         usr/share/icons/hicolor/256x256/apps/zelmaro.png \
         usr/share/man/man1/zelmaro.1 usr/share/man/fr/man1/zelmaro.1 \
         usr/share/doc/zelmaro/guide/fr/01-premier-demarrage.md usr/share/doc/zelmaro/guide/en/01-premier-demarrage.md \
         usr/share/zelmaro/Defaut.zlm usr/share/zelmaro/Defaut.cla usr/share/zelmaro/Defaut.che \
         usr/share/zelmaro/DEFAUT.3d; do
  [ -s "$root/$f" ] || fail "the package lacks $f"
done

export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
mkdir -p "$HOME"
prog="$root/usr/bin/zelmaro"
"$prog" --help >"$tmp/aide.txt" || fail "--help"
grep -q -- '--export VUE FICHIER' "$tmp/aide.txt" || fail "--help does not list --export"
"$prog" --langue en --help >"$tmp/help.txt" || fail "--langue en --help"
grep -q 'writes the 1:1 plan' "$tmp/help.txt" || { cat "$tmp/help.txt"; fail "the English help is not in English"; }

# The plan of the installed default design, copied where a maker would keep it.
mkdir -p "$tmp/conceptions"
cp "$root"/usr/share/zelmaro/* "$tmp/conceptions/"
"$prog" --design "$tmp/conceptions/Defaut.zlm" --export dessus "$tmp/dessus.svg" || fail "headless export"
grep -q '<svg' "$tmp/dessus.svg" || fail "the export wrote no SVG"
[ "$(grep -o '<polyline' "$tmp/dessus.svg" | wc -l)" -gt 100 ] || fail "the exported plan is nearly empty"
echo "package $deb: ok"
