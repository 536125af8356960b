#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the designer on the embedded demo database.
set -euo pipefail
source "$(dirname "$0")/demo-installation.sh"
exec "$stage/designer" "$@"
