#pragma once
#include <QString>
#include <functional>

#include "platform/db/SqlScript.h"

// Runs an SQL script statement by statement on one transaction.
namespace vh::db {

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

    // Told of each statement before it runs, client commands included: a log of the run.
    std::function<void(const ScriptStatement &)> onStatement;

    // Statements go to the server as written (no parameters). COMMIT and ROLLBACK end the
    // transaction, DDL is committed at once (so later statements see it), SET SQL DIALECT 3,
    // SET NAMES and SET AUTODDL are client settings. At the end the work is committed; when the
    // handler stops the run, whatever is not committed yet is rolled back.
    Result run(const QString &script, const ErrorHandler &onError);

private:
    bool runClientCommand(const QString &text);
    Transaction &m_tr;
    bool m_autoDdl = true;
};

} // namespace vh::db
