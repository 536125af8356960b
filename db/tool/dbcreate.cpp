/*
 * Command line front end of buildDatabase: it parses the options, optionally deletes the old file
 * and hands the rest over. The exit code is 0 on success, 1 on a DbError and 2 when the number of
 * file arguments is wrong.
 */
#include "db/DatabaseBuilder.h"
#include "platform/db/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// dbcreate [--schema-only] [--scripts DIR] [--replace] [--no-forced-writes] FILE: creates an
// embedded database file from the schema scripts and the demo data.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates a database file from the schema scripts."));
    parser.addHelpOption();
    QCommandLineOption schemaOnly(QStringLiteral("schema-only"), QStringLiteral("Leave out the demo data."));
    QCommandLineOption scripts(QStringLiteral("scripts"), QStringLiteral("The folder with schema/ and demo/."),
                               QStringLiteral("dir"), vh::db::defaultScriptsDir());
    QCommandLineOption replace(QStringLiteral("replace"), QStringLiteral("Delete an existing file first."));
    QCommandLineOption noForcedWrites(QStringLiteral("no-forced-writes"),
                                      QStringLiteral("Skip the disk flush at every commit: for the templates "
                                                     "of throw-away copies (tests)."));
    parser.addOptions({schemaOnly, scripts, replace, noForcedWrites});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The database file to create."));
    // Ends the program itself on --help or an unknown option, before any file is touched.
    parser.process(app);
    // showHelp does not return, so exactly one argument is present below.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QString path = parser.positionalArguments().first();
    // A file that does not exist is no error here; remove then just returns false.
    if (parser.isSet(replace))
        QFile::remove(path);
    try {
        // The last two switches are negative on the command line and are inverted here: without
        // them, demo data and forced writes are on.
        vh::db::buildDatabase(path, {parser.value(scripts), !parser.isSet(schemaOnly), !parser.isSet(noForcedWrites)});
    } catch (const vh::db::DbError &e) {
        std::fprintf(stderr, "dbcreate: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
