#pragma once
#include <QString>

namespace vh::db {
class Transaction;
}

// The accounts of the database server (SEC$USERS), managed through SQL on a connection whose user
// the server lets manage them. Names are given upper-case; every text goes into the statement
// quoted, never as SQL.
struct TServerAccount {
    QString Login;
    QString FirstName;
    QString MiddleName;
    QString LastName;
};

bool ServerAccountExists(vh::db::Transaction &tr, const QString &login);
// Creates the account or changes its password and names; it becomes active.
void SetServerPassword(vh::db::Transaction &tr, const TServerAccount &account, const QString &password);
// Creates an inactive account with a random password that nobody is told.
void CreateInactiveServerAccount(vh::db::Transaction &tr, const QString &login);
