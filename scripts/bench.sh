#!/usr/bin/env bash
# Builds the benchmarks in a Release build of their own (build-bench, -O2), runs them and prints
# one table: each benchmark's time per iteration, its bytes per second where it sets them, and
# its target. A benchmark names its target in its label (state.SetLabel("target 20 us")); targets
# are printed for comparison, never enforced. Arguments go to every benchmark program (for
# example --benchmark_filter=Arc).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target benchmarks >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
while read -r program; do
  [ -n "$program" ] || continue
  # The CSV rows without their header, each led by the program's name and a tab.
  QT_QPA_PLATFORM=offscreen "$program" --benchmark_format=csv "$@" 2>/dev/null |
    sed -e '1d' -e "s|^|$(basename "$program")\t|" >>"$results"
done <build-bench/benchmarks.txt

awk -F'\t' '
# Splits a CSV row into f[1..n], honouring quoted fields.
function csv(line,    n, i, c, field, quoted) {
  n = 0; field = ""; quoted = 0
  for (i = 1; i <= length(line); i++) {
    c = substr(line, i, 1)
    if (c == "\"") {
      if (quoted && substr(line, i + 1, 1) == "\"") { field = field c; i++ } else quoted = !quoted
    } else if (c == "," && !quoted) {
      f[++n] = field; field = ""
    } else {
      field = field c
    }
  }
  f[++n] = field
  return n
}
function duration(v, unit) {
  v += 0
  if (unit == "us") v *= 1e3; else if (unit == "ms") v *= 1e6; else if (unit == "s") v *= 1e9
  if (v < 1e3) return sprintf("%.1f ns", v)
  if (v < 1e6) return sprintf("%.2f us", v / 1e3)
  if (v < 1e9) return sprintf("%.2f ms", v / 1e6)
  return sprintf("%.2f s", v / 1e9)
}
function rate(v) {
  if (v == "") return "-"
  v += 0
  if (v < 1e3) return sprintf("%.0f B/s", v)
  if (v < 1e6) return sprintf("%.1f kB/s", v / 1e3)
  if (v < 1e9) return sprintf("%.1f MB/s", v / 1e6)
  return sprintf("%.2f GB/s", v / 1e9)
}
BEGIN { printf "%-48s %14s %14s  %s\n", "benchmark", "time/iter", "bytes/s", "target" }
{
  csv($2)
  name = $1 "/" f[1]
  target = f[8] ~ /^target / ? substr(f[8], 8) : "-"
  if (f[9] == "true")
    printf "%-48s %14s %14s  %s\n", name, "error", "-", f[10]
  else
    printf "%-48s %14s %14s  %s\n", name, duration(f[3], f[5]), rate(f[6]), target
}' "$results"
