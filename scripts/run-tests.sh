#!/usr/bin/env bash
# Runs every test of a configured and built tree headless and prints CTest's summary.
# Usage: scripts/run-tests.sh BUILD_DIR [TIMEOUT_SECONDS]
set -euo pipefail
dir="$1"
timeout="${2:-300}"

export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime folder; CI machines have no login session that makes one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout "$timeout"
