/*
 * Collects the SQL files folder by folder and runs them on a newly created database. A lack of
 * schema scripts and an existing target are both checked before anything is created, so those
 * errors leave no file to clean up. After creation, a DbError from a script drops the database and
 * is passed on.
 */
#include "db/DatabaseBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vh::db {

QString defaultScriptsDir()
{
    return QStringLiteral(ORV_DB_SCRIPTS_DIR);
}

namespace {

// The order of the folders outranks the file names; a folder that does not exist adds nothing.
QStringList sqlFilesOf(const QString &scriptsDir, const QStringList &folders)
{
    QStringList files;
    for (const QString &folder : folders) {
        QDir dir(scriptsDir + QLatin1Char('/') + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

} // namespace

QStringList scriptFiles(const QString &scriptsDir, bool demoData)
{
    QStringList folders{QStringLiteral("schema")};
    if (demoData)
        folders << QStringLiteral("demo");
    return sqlFilesOf(scriptsDir, folders);
}

QStringList roleScriptFiles(const QString &scriptsDir)
{
    return sqlFilesOf(scriptsDir, {QStringLiteral("roles")});
}

void buildDatabase(const QString &path, const BuildOptions &options)
{
    QString scriptsDir = options.scriptsDir.isEmpty() ? defaultScriptsDir() : options.scriptsDir;
    QStringList files = scriptFiles(scriptsDir, options.demoData);
    // Checked before the role scripts join the list, as grants alone would otherwise count as a
    // schema.
    if (files.isEmpty())
        throw DbError(QStringLiteral("No schema scripts in %1").arg(scriptsDir));
    files << roleScriptFiles(scriptsDir);
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("%1 exists already").arg(path));

    Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1251")});
    // The scripts commit often; the disk is flushed once at the end instead of at every commit.
    db.createDatabase(8192, false);
    try {
        // Lives inside the try block so that it is gone before the handler drops the database or
        // the code below changes forced writes.
        Transaction tr(db);
        for (const QString &file : files) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                throw DbError(QStringLiteral("Cannot read %1").arg(file));
            ScriptRunner runner(tr);
            QString failure;
            // The error is only noted here and thrown once run has returned; it reads like
            // 02-b.sql:3: message, with the statement on the next line.
            runner.run(QString::fromUtf8(f.readAll()), [&](const ScriptError &e) {
                failure = QStringLiteral("%1:%2: %3\n%4")
                              .arg(QFileInfo(file).fileName())
                              .arg(e.statement.line)
                              .arg(e.message, e.statement.text);
                return false;
            });
            if (!failure.isEmpty())
                throw DbError(failure);
        }
    } catch (const DbError &) {
        // Otherwise the half-built file would stop the next build at the check for an existing
        // path.
        db.dropDatabase();
        throw;
    }
    if (options.forcedWrites)
        db.setForcedWrites(true);
    db.close();
}

} // namespace vh::db
