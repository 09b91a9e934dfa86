#!/usr/bin/env bash
# Builds the Debian package vexlorv3_VERSION_amd64.deb into the top folder: a Release build of the
# two programs and their installed files in build-package/ (no tests, no benchmarks), packed by
# CPack with the library dependencies that dpkg-shlibdeps finds.
#   sudo apt-get install ./vexlorv3_*.deb      installs it
#   sudo apt-get remove vexlorv3               removes it again
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
# dpkg-shlibdeps comes with dpkg-dev; CPack asks file which files are programs.
missing=()
for p in dpkg-dev file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVEXLOR_BUILD_TESTS=OFF -DVEXLOR_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-package -j "$(nproc)"
rm -f build-package/vexlorv3_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/vexlorv3_*_amd64.deb)
mv -f "$deb" .
deb=$(basename "$deb")
echo "$deb: $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Depends
