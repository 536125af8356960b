#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. A build that prints a compiler
# warning fails here, after the build, with every warning listed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A new build folder compiles with clang unless CC/CXX say otherwise: it builds this code in about
# two thirds of gcc's processor time (half for the test programs). A folder keeps the compiler it
# was configured with; check-build.sh builds with both.
export CC=${CC:-clang} CXX=${CXX:-clang++}
scripts/build-without-warnings.sh build
cd build
# Twice as many test programs as processors: many of them spend part of their time waiting on the
# database engine.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(($(nproc) * 2))"
