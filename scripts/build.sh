#!/usr/bin/env bash
# Configures and builds the Release tree in build/; executables land in build/bin/.
# VEXLOR_WERROR=ON in the environment makes every warning an error (the tree remembers it).
# Arguments name the targets to build (default: everything, tests and benchmarks included).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${VEXLOR_WERROR:+-DVEXLOR_WERROR=$VEXLOR_WERROR} >/dev/null
if [ $# -gt 0 ]; then
  targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build build -j "$(nproc)" "${targets[@]}"
else
  cmake --build build -j "$(nproc)"
fi
