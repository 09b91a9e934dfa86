#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
# Warnings fail the build here, so none slips in unnoticed.
VEXLOR_WERROR=ON scripts/build.sh

scripts/run-tests.sh build
