#!/usr/bin/env bash
# Installs the Debian packages VexlorV3 needs to build, test and run, when any is missing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev
  libglib2.0-dev libicu-dev
  libgtest-dev libbenchmark-dev
  breeze-icon-theme adwaita-icon-theme hicolor-icon-theme
  fonts-dejavu-core fonts-liberation
  xvfb xauth attr
  desktop-file-utils appstream groff-base man-db
  clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
