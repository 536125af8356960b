#pragma once
#include <QString>
#include <QStringList>

// Builds a database file from the schema scripts of this folder (and the demo data).
namespace vh::db {

struct BuildOptions {
    QString scriptsDir; // the db folder; empty: the one of this source tree
    bool demoData = true;
    // Off only for copies that are thrown away (tests): every commit then skips the disk flush.
    bool forcedWrites = true;
};

QString defaultScriptsDir();
// schema/*.sql in name order, then demo/*.sql when demo data is wanted.
QStringList scriptFiles(const QString &scriptsDir, bool demoData);
// roles/*.sql in name order: the grants, which run after every object exists.
QStringList roleScriptFiles(const QString &scriptsDir);

// Creates the embedded database at path (which must not exist yet) as SYSDBA in WIN1251 and
// runs the scripts, then the role scripts; the first failing statement stops it with a DbError naming file and line.
void buildDatabase(const QString &path, const BuildOptions &options = {});

} // namespace vh::db
