#!/usr/bin/env bash
# Installs, quietly and only when missing, every Debian package the build, the programs and the tests need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config lld clang
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n qt6-image-formats-plugins
  firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
  libtinyxml-dev zlib1g-dev libzip-dev libcrypt-dev unzip
  libgtest-dev googletest libbenchmark-dev
  python3-ezdxf python3-openpyxl
  poppler-utils fonts-dejavu-core fonts-liberation2 libxlsxwriter-dev python3-xlwt dbus
  adwaita-icon-theme
  libwmf-dev libemf2svg-dev qt6-svg-dev gsfonts
  xvfb openbox xdotool x11-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
