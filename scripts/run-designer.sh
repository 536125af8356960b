#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the designer on the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)"
# The embedded demo database; "cmake --build build --target demo_db" makes it anew.
[ -f build/stage/demo.fdb ] || build/stage/dbcreate build/stage/demo.fdb
if [ ! -x build/stage/designer ]; then
  echo "The build is done; the designer program itself is not there yet."
  exit 0
fi
exec build/stage/designer "$@"
