#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the dealer tool on the embedded demo
# database with the given arguments ("/page:2", a package path, ...). The staged folder holds the
# tool's "dealerpack.xml" with the demo's tables; price bases are made in build/stage/costs.
set -euo pipefail
source "$(dirname "$0")/demo-installation.sh"
mkdir -p "$stage/costs"
{
  echo "Orvell\\DataBase=\"$stage/demo.fdb\""
  echo "Orvell\\DBPath=\"$stage/costs/\""
} >> "$ORV_REGISTRY_FILE"
exec "$stage/dealersync" "$@"
