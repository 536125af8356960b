#include "catalog/exchange/ScriptRun.h"

#include "catalog/exchange/ScriptStatements.h"
#include "platform/dataset/DbDataSet.h"

bool RunScript(vh::db::QueryDataSet &read, vh::db::QueryDataSet &write, const QString &script,
               const TAskParams &askParams)
{
    bool acted = false;
    for (const QString &statement : ScriptStatements(script)) {
        const TStatementKind kind = ClassifyStatement(statement);
        vh::db::QueryDataSet &query = IsModifying(kind) ? write : read;
        query.close();
        query.clearParams();
        query.setSql(statement);
        if (kind == TStatementKind::None) {
            // Not run, but the server reads it: a mistyped statement stops the script with its error
            // (and the last result goes, so no earlier one stands for it).
            query.prepare();
            continue;
        }
        const QStringList names = query.paramNames();
        acted = true;
        if (!names.isEmpty()) {
            QStringList values;
            if (!askParams || !askParams(statement, names, values))
                continue;
            for (qsizetype i = 0; i < names.size(); ++i)
                query.setParam(names[i], vh::db::Value(values.value(i)));
        }
        if (IsModifying(kind))
            query.execSql();
        else
            query.open();
    }
    return acted;
}
