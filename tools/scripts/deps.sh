#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail
# python3-ezdxf: the plan tests read back and audit the DXF files with it.
# qt6-tools-dev (CMake's Qt6LinguistTools) and qt6-l10n-tools (lupdate, lrelease):
# the English interface is compiled from translations/zelmaro_en.ts at build time.
# python3: makes the manual page from its Markdown. dpkg-dev (dpkg-shlibdeps) and
# file: CPack's Debian package finds the libraries the program needs with them.
PKGS=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev googletest
      libbenchmark-dev clang fonts-dejavu-core qt6-translations-l10n qt6-svg-dev libdxflib-dev
      python3-ezdxf qt6-tools-dev qt6-l10n-tools python3 dpkg-dev file)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
