#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs the whole suite there. The first finding
# ends the test that made it, so a fault cannot hide in a passing test's output.
# Benchmarks are left out: they measure speed, which this build does not have.
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# -O1 and line tables only (-g1) keep the build and the run quick enough for CI while the
# reports still name files and lines; Debug keeps the assertions on.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVEXLOR_SANITIZE=ON -DVEXLOR_WERROR=ON \
  -DVEXLOR_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan -j "$(nproc)"

# allocator_may_return_null: an allocation too large to satisfy returns null as it does without
# the sanitizer, so the tests of how the program copes with that can run here too.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# Sanitized tests run a few times slower than the Release ones.
scripts/run-tests.sh build-asan 900
