#!/usr/bin/env bash
# The screen the screen tests draw on, as a CTest fixture.
#   display.sh start <state file>: a DISPLAY with a window manager already running is taken as it
#     is; otherwise Xvfb starts on a free display (it picks the number itself) with openbox.
#   display.sh stop <state file>: stops what start started.
# The state file names the display (DISPLAY=...) and what to stop (PIDS=...).
set -euo pipefail
action=${1:?start or stop}
state=${2:?state file}

wm_running() {
  timeout 2 xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

case "$action" in
start)
  rm -f "$state"
  if [ -n "${DISPLAY:-}" ] && wm_running "$DISPLAY"; then
    printf 'DISPLAY=%s\nPIDS=\n' "$DISPLAY" >"$state"
    echo "screen tests use the running display $DISPLAY"
    exit 0
  fi
  number_file=$(mktemp)
  started=()
  # Whatever fails from here on leaves nothing running.
  trap 'rm -f "$number_file"; [ -f "$state" ] || for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done' EXIT
  # Detached and without our output: CTest waits for whatever holds its pipes.
  setsid Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 </dev/null &
  xvfb=$!
  started+=("$xvfb")
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  display=":$(tr -dc '0-9' <"$number_file")"
  [ "$display" != ":" ] || { echo "Xvfb named no display" >&2; exit 1; }
  DISPLAY=$display setsid openbox >/dev/null 2>&1 </dev/null &
  wm=$!
  started+=("$wm")
  for _ in $(seq 100); do
    if wm_running "$display"; then
      printf 'DISPLAY=%s\nPIDS=%s %s\n' "$display" "$wm" "$xvfb" >"$state"
      echo "screen tests use Xvfb on $display with openbox"
      exit 0
    fi
    sleep 0.1
  done
  echo "openbox did not take the display $display" >&2
  exit 1
  ;;
stop)
  [ -f "$state" ] || exit 0
  pids=$(sed -n 's/^PIDS=//p' "$state")
  rm -f "$state"
  for pid in $pids; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $pids; do
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  ;;
*)
  echo "usage: display.sh start|stop <state file>" >&2
  exit 2
  ;;
esac
