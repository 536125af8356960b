#!/usr/bin/env bash
# Builds everything, benchmarks included, from nothing twice, with gcc into build-check-gcc and with clang into
# build-check-clang, and fails on the first build error or compiler warning of either (the
# folders are made anew each time). JOBS sets the parallelism of each build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for compiler in gcc:g++ clang:clang++; do
  folder=build-check-${compiler%%:*}
  rm -rf "$folder"
  echo "== ${compiler%%:*}: $folder"
  TARGETS="all benchmarks" scripts/build-without-warnings.sh "$folder" -DCMAKE_C_COMPILER="${compiler%%:*}" \
    -DCMAKE_CXX_COMPILER="${compiler##*:}"
done
echo "Both builds are free of warnings."
