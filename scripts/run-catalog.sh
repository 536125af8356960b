#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the catalog on the embedded demo database
# (the registry file of the designer's run command, so both share the remembered logins).
set -euo pipefail
source "$(dirname "$0")/demo-installation.sh"
exec "$stage/catalog" "$@"
