#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
scripts/build.sh

export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime folder; CI machines have no login session that makes one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
