#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/SqlScript.h"

// Runs an SQL script statement by statement on one transaction.
namespace vh::db {

class Database;
class Transaction;

struct ScriptError {
    ScriptStatement statement;
    QString message;
    int sqlCode = 0;
    long engineCode = 0;
};

class ScriptRunner {
public:
    // Called for each failing statement: true goes on with the next one, false stops.
    using ErrorHandler = std::function<bool(const ScriptError &)>;

    struct Result {
        int executed = 0;
        int failed = 0;
        bool stopped = false;
    };

    explicit ScriptRunner(Transaction &tr);
    ~ScriptRunner();

    // Told of each statement before it runs, client commands included: a log of the run.
    std::function<void(const ScriptStatement &)> onStatement;

    // Statements go to the server as written (no parameters). COMMIT and ROLLBACK end the
    // transaction, DDL is committed at once (so later statements see it), SET SQL DIALECT 3,
    // SET NAMES and SET AUTODDL are client settings. CREATE DATABASE 'path' [PAGE_SIZE n]
    // [DEFAULT CHARACTER SET cs] creates that database with the login of the runner's connection
    // (a login in the text is ignored) and the run goes on in it. At the end the work is
    // committed; when the handler stops the run, whatever is not committed yet is rolled back.
    Result run(const QString &script, const ErrorHandler &onError);

    // The database the script created, still connected; null when it created none.
    Database *createdDatabase() const { return m_createdDb.get(); }
    // Hands the created database to the caller, its transaction ended.
    std::unique_ptr<Database> takeCreatedDatabase();

private:
    bool runClientCommand(const QString &text);
    bool createDatabase(const QString &text);
    Transaction &m_first;
    Transaction *m_tr; // the created database's transaction after CREATE DATABASE
    std::unique_ptr<Database> m_createdDb;
    std::unique_ptr<Transaction> m_createdTr;
    bool m_autoDdl = true;
};

} // namespace vh::db
