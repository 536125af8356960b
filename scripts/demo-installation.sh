#!/usr/bin/env bash
# Sourced by the run commands: installs what is missing, builds everything, makes the embedded demo
# database when needed and writes the programs' registry file. Leaves stage set to the staged
# installation folder and ORV_REGISTRY_FILE exported.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)"
stage="$PWD/build/stage"
# The embedded demo database, made anew when the scripts changed since it was made;
# "cmake --build build --target demo_db" makes it anew at any time.
if [ ! -f "$stage/demo.fdb" ] || [ -n "$(find db -name '*.sql' -newer "$stage/demo.fdb" -print -quit)" ]; then
  echo "Creating the demo database $stage/demo.fdb"
  "$stage/dbcreate" --replace "$stage/demo.fdb"
fi
# The programs' registry file: the demo database and the staged installation folder. The logins
# that logged in on this computer are kept.
export ORV_REGISTRY_FILE="$stage/registry.ini"
logins="$(grep -s '^Orvell\\Dealer\\Logins=' "$ORV_REGISTRY_FILE" || true)"
{
  echo '[SOFTWARE]'
  echo "Orvell\\Dealer\\DataBase=\"$stage/demo.fdb\""
  echo "Orvell\\Dealer\\ConstrPath=\"$stage\""
  if [ -n "$logins" ]; then echo "$logins"; fi
} > "$ORV_REGISTRY_FILE"
