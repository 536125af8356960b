#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into build-sanitized and
# runs every test there (installs what is missing first). JOBS sets the parallelism of both (default:
# every processor this process may use).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DORV_SANITIZE=ON >/dev/null
# What the system's libraries keep is suppressed, each with its reason (sanitizer-suppressions.txt).
# Set before the build: it runs sanitized tools of its own (the test databases are made by one).
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# This clang's runtime takes some blocks of thread-local storage for ones with an old glibc header
# and its leak check then crashes at exit reading them (the programs that load the database engine);
# the storage of loaded libraries goes unscanned instead.
export ASAN_OPTIONS="detect_stack_use_after_return=1:intercept_tls_get_addr=0"
cmake --build build-sanitized --parallel "${JOBS:-$(nproc)}"
cd build-sanitized
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${JOBS:-$(nproc)}"
