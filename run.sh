#!/usr/bin/env bash
# Installs what is missing, builds VexlorV3 and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  cat <<'HELP'
usage: ./run.sh [FOLDER]

Installs the Debian packages VexlorV3 needs (when missing), builds a Release build into
build/ and starts build/bin/vexlorv3. FOLDER is the folder to show first: a Windows path
(C:\home\ann) or a host path (/home/ann).

Environment:
  VEXLOR_DRIVES  the drive map, e.g. 'C:=/;D:=/media/usb' (default: the mounted volumes)
  VEXLOR_HOME    folder for VexlorV3.ini and Report\ (default: beside the executable)
  --build-only   (first argument) build without starting the program
HELP
  exit 0
fi

scripts/deps.sh
scripts/build.sh vexlorv3 vexlor-cli

if [ "${1:-}" = "--build-only" ]; then
  exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Start VexlorV3 under a virtual X server with:"
  echo "  xvfb-run -s '-screen 0 1280x800x24' build/bin/vexlorv3 $*"
  exit 1
fi
exec build/bin/vexlorv3 "$@"
