#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into build-sanitized and
# runs every test there (installs what is missing first).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DORV_SANITIZE=ON >/dev/null
# The Firebird client leaks one iconv descriptor per process by design; nothing else is suppressed.
# Set before the build: it runs sanitized tools of its own (the test databases are made by one).
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_stack_use_after_return=1"
cmake --build build-sanitized --parallel "$(nproc)"
cd build-sanitized
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
