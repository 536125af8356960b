#!/usr/bin/env bash
# Runs the designer's and the catalog's tests that need a Firebird 3 server, and the order
# journeys, against one of its own: the package's server program started on a free loopback port,
# with its configuration, security database and lock files in a temporary folder, the demo
# database created for it, and the test accounts MANAGER and CLERK holding the role DESIGNER
# there. Where the server cannot start it says so in one line and ends with 77 (skipped).
# Usage: scripts/test-firebird-server.sh [build folder]
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
package=firebird3.0-server

skip() {
  echo "SKIPPED: no Firebird server for the server tests: $*"
  exit 77
}

work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    # The server's orderly shutdown waits for its attachments; a few seconds, then it is ended.
    kill "$server_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# CTest ends a test that runs too long with a signal: the server goes with it.
trap "exit 143" TERM INT

# Debian's server program of the installed engine's version (it loads that engine), unpacked into
# the build folder: installing the package would create its system account, and the embedded
# engine then hands its lock files to that account.
version=$(dpkg-query -W -f='${Version}' firebird3.0-server-core 2>/dev/null) ||
  skip "firebird3.0-server-core is not installed"
unpacked="$build/firebird-server/$version"
server_program="$unpacked/usr/sbin/firebird"
if [ ! -x "$server_program" ]; then
  (cd "$work" && apt-get download -q "$package=$version" >"$work/download.log" 2>&1) ||
    skip "apt-get download $package=$version failed ($(tail -n 1 "$work/download.log"))"
  mkdir -p "$build/firebird-server"
  rm -rf "$unpacked.part"
  dpkg-deb -x "$work/${package}_"*.deb "$unpacked.part"
  rm -rf "$unpacked"
  mv "$unpacked.part" "$unpacked"
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/root" "$work/lock" "$work/data"
cp -r "$build/stage/firebird/intl" "$work/root/"
cat >"$work/root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $work/root/security3.fdb
ServerMode = Super
EOF
echo "security.db = $work/root/security3.fdb" >"$work/root/databases.conf"

# A security database of our own, made by the embedded engine, with an administrator whose
# password lives only in this run.
admin_password=$(python3 -c 'import secrets; print(secrets.token_hex(8))')
cat >"$work/security.sql" <<EOF
CREATE DATABASE '$work/root/security3.fdb';
CREATE USER SYSDBA PASSWORD '$admin_password';
COMMIT;
EOF
FIREBIRD="$work/root" FIREBIRD_LOCK="$work/lock" isql-fb -q -bail -user SYSDBA -i "$work/security.sql" >"$work/isql.log" 2>&1 ||
  { cat "$work/isql.log" >&2; exit 1; }
rm -f "$work/security.sql"

FIREBIRD="$work/root" FIREBIRD_LOCK="$work/lock" "$server_program" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || skip "the server program ended at start ($(head -c 200 "$work/server.log"))"
  sleep 0.1
done
python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null ||
  skip "the server does not listen on port $port"

# The demo database, made by the build's tool and then served by this server alone.
FIREBIRD="$build/stage/firebird" FIREBIRD_LOCK="$work/data/.firebird-lock" \
  "$build/stage/dbcreate" --no-forced-writes "$work/data/demo.fdb"
rm -rf "$work/data/.firebird-lock"

manager_password=$(python3 -c 'import secrets; print(secrets.token_hex(8))')
clerk_password=$(python3 -c 'import secrets; print(secrets.token_hex(8))')
run_sql() {
  FIREBIRD_LOCK="$work/lock" isql-fb -q -bail -user SYSDBA -password "$admin_password" "$1" -i "$2" >"$work/isql.log" 2>&1 ||
    { cat "$work/isql.log" >&2; exit 1; }
}
cat >"$work/accounts.sql" <<EOF
CREATE OR ALTER USER MANAGER PASSWORD '$manager_password';
CREATE OR ALTER USER CLERK PASSWORD '$clerk_password';
COMMIT;
EOF
run_sql "localhost/$port:security.db" "$work/accounts.sql"
cat >"$work/grants.sql" <<EOF
INSERT INTO USERS (ID, LOGIN, MIN_RED, MAX_RED, MIN_CHRG, MAX_CHRG, DISABLED) VALUES (2, 'CLERK', 0, 10, 0, 20, 0);
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) SELECT 2, RGHT FROM RIGHTS_FOR_USR WHERE USR = 1;
GRANT DESIGNER TO CLERK;
COMMIT;
EOF
run_sql "localhost/$port:$work/data/demo.fdb" "$work/grants.sql"
rm -f "$work/accounts.sql" "$work/grants.sql"

export ORV_TEST_SERVER="localhost/$port" ORV_TEST_SERVER_DATABASE="$work/data/demo.fdb"
export ORV_TEST_SERVER_PASSWORD_MANAGER="$manager_password" ORV_TEST_SERVER_PASSWORD_CLERK="$clerk_password"
# The tests prepare their rows and read what was committed as the administrator of this run.
export ORV_TEST_SERVER_PASSWORD_SYSDBA="$admin_password"
export QT_QPA_PLATFORM=offscreen
"$build/designer/data/tests/designer_data_tests" --gtest_filter='ServerDatabase*'
"$build/designer/app/tests/designer_app_order_tests" --gtest_filter='ServerOrder*:ServerTwoDesigners*'
# The catalog's page edits whose server goes away.
"$build/catalog/ui/tests/catalog_ui_tests" --gtest_filter='ServerCatalog*'
# The manager's order day and bad days, as on the embedded engine.
"$build/tests/journeys/journey_order_tests" --gtest_filter='OrderDayJourney.ANewOrder*:BadDaysJourney.*'
# What the roles let a user do who talks to the server himself.
"$build/db/tests/db_tests" --gtest_filter='RoleRules.*'
