/*
 * Asks the database whether this version of a program may start and shows the reason when the
 * database refuses. The first overload opens a connection from the registry settings and hands it
 * to the second, which parses the version text, runs check_version in a short read-only
 * transaction and judges its result.
 */
#include "designer/data/VersionCheck.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/Registry.h"

#include <QRegularExpression>

namespace {

void ShowVersionError(const QString &text)
{
    vh::ui::messageBox(text, vh::ui::applicationTitle(), vh::ui::MbIconError);
}

} // namespace

std::optional<TProgramVersion> ParseProgramVersion(const QString &text)
{
    // Five digits per group at most, so toInt cannot overflow: the largest value is 99999.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return TProgramVersion{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

bool CheckProgramVersion(const QString &program, const QStringList &connectionParams, const QString &versionText)
{
    vh::db::Database db;
    try {
        vh::win::Registry reg;
        reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"));
        db.setDatabaseName(vh::db::Database::connectionString(reg.ReadString(QStringLiteral("Server")),
                                                              reg.ReadString(QStringLiteral("DataBase"))));
        db.setParams(connectionParams);
        db.open();
    } catch (const std::exception &) {
        ShowVersionError(QStringLiteral("Ошибка доступа к базе данных."));
        return false;
    }
    return CheckProgramVersion(program, db, versionText);
}

bool CheckProgramVersion(const QString &program, vh::db::Database &db, const QString &versionText)
{
    // Parsed before the query, so a malformed text never reaches the procedure.
    const std::optional<TProgramVersion> version = ParseProgramVersion(versionText);
    if (!version)
        return false;

    // These starting values stand when the procedure returns no row: result 0 refuses, and this
    // text is shown.
    QString message = QStringLiteral("В базе данных отсутствует информация о версии программы.");
    int32_t result = 0;
    try {
        vh::db::Transaction tr(db);
        tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                      QStringLiteral("read")});
        vh::db::Statement check(
            tr, QStringLiteral("select result, err\nfrom check_version(:major, :minor, :vers, :program)"));
        check.setParam(QStringLiteral("major"), version->Major);
        check.setParam(QStringLiteral("minor"), version->Minor);
        check.setParam(QStringLiteral("vers"), version->Release);
        check.setParam(QStringLiteral("program"), program);
        check.execute();
        if (check.fetch()) {
            result = check.value(QStringLiteral("RESULT")).asInt();
            message = check.value(QStringLiteral("ERR")).asString();
        }
        check.close();
        tr.commitIfActive();
    } catch (const vh::db::DbError &e) {
        // The error text replaces the default, and result is still 0 if the query failed, so the
        // box shows what the database said.
        message = e.message();
    }
    if (result != 0)
        return true;
    ShowVersionError(message);
    return false;
}
