#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. A build that prints a compiler
# warning fails here, after the build, with every warning listed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" 2>&1 | tee build/build.log
if grep -iE 'warning:|automoc warning' build/build.log >build/warnings.log; then
  {
    echo
    cat build/warnings.log
    echo
    echo "FAILED: the build printed the $(wc -l <build/warnings.log) warning line(s) above" \
      "(kept in build/warnings.log)."
    echo "Every target must build without a warning under -Wall -Wextra: mend the code (CONTRIBUTING.md, Building)."
  } >&2
  exit 1
fi
cd build
# Twice as many test programs as processors: many of them spend part of their time waiting on the
# database engine.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(($(nproc) * 2))"
