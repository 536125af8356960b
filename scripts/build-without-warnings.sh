#!/usr/bin/env bash
# build-without-warnings.sh <folder> [cmake options...]: configures the folder (Ninja), builds
# everything there and fails on any compiler or moc warning, listing them all (the build log is
# kept in <folder>/build.log, the warnings in <folder>/warnings.log). JOBS sets the parallelism
# (default: every processor this process may use), TARGETS what is built (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
# shellcheck disable=SC2086 # TARGETS is a list
cmake --build "$folder" --parallel "${JOBS:-$(nproc)}" --target ${TARGETS:-all} 2>&1 | tee "$folder/build.log"
if grep -iE 'warning:|automoc warning' "$folder/build.log" >"$folder/warnings.log"; then
  {
    echo
    cat "$folder/warnings.log"
    echo
    echo "FAILED: the build in $folder printed the $(wc -l <"$folder/warnings.log") warning line(s) above" \
      "(kept in $folder/warnings.log)."
    echo "Every target must build without a warning under -Wall -Wextra: mend the code (CONTRIBUTING.md, Building)."
  } >&2
  exit 1
fi
