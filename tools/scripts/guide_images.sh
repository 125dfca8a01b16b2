#!/usr/bin/env bash
# Takes the user guide's pictures again, in French and in English, from the
# program itself (the snapshot tool, offscreen) on the default design in data/:
# docs/guide/fr/images/*.png and docs/guide/en/images/*.png, the same names in
# both. Each picture is 1200 pixels wide with a palette, well under 150 KB.
#   tools/scripts/guide_images.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target snapshot --target plan_png --target zelmaro >/dev/null
snap="$build/snapshot"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

for lang in fr en; do
  out="$root/docs/guide/$lang/images"
  mkdir -p "$out"
  # prend PICTURE TAB [snapshot options]: the tab's picture, taken with those options.
  prend() {
    local nom="$1" onglet="$2"
    shift 2
    rm -rf "$tmp/s"
    "$snap" "$root/data" "$tmp/s" --langue "$lang" --largeur 1200 "$@" >/dev/null
    cp "$tmp/s/$onglet.png" "$out/$nom.png"
  }
  rm -rf "$tmp/s"
  "$snap" "$root/data" "$tmp/s" --langue "$lang" --largeur 1200 >/dev/null
  for onglet in dessus profil arriere 3d clavier; do cp "$tmp/s/$onglet.png" "$out/$onglet.png"; done
  prend dessus-cordes dessus --cordes --clic Cde_Touches
  prend panneau-flasques dessus --panel Flasques
  prend panneau-axe-roue profil --panel AxeRoue
  prend panneau-crosse profil --panel Crosse
  prend panneau-coque arriere --panel Coque
  prend panneau-dessin 3d --panel Dessin
  prend chevalets arriere --chevalets
  prend tensions dessus --panel Tensions
  # The plans as the maker prints them: exported as SVG, then drawn on white.
  for vue in dessus clavier; do
    HOME="$tmp" "$build/zelmaro" --langue "$lang" --export "$vue" "$tmp/plan-$vue.svg" --design "$root/data/Defaut.zlm" >/dev/null
    "$build/plan_png" "$tmp/plan-$vue.svg" "$out/plan-$vue.png" 1200
  done
done
ls -l "$root"/docs/guide/*/images/*.png
