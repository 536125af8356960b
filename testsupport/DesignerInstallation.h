#pragma once
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/win/Registry.h"
#include "testsupport/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vh::test {

// A designer installation for one test: a registry file of its own naming a fresh demo copy
// ("DataBase") and an installation folder ("ConstrPath") holding only the built price panel
// (linked, so a program's main window starts), and the user's configuration folder, all in a
// temporary folder.
class DesignerInstallation : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        database = freshDatabaseCopy();
        installFolder = dir.filePath("install");
        makeInstallFolder();
        setRegistry("Server", server);
        setRegistry("DataBase", database);
        setRegistry("ConstrPath", installFolder + "/");
    }

    void TearDown() override
    {
        QFile::remove(database);
        qunsetenv("ORV_REGISTRY_FILE");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The Firebird server scripts/test-firebird-server.sh starts names itself in ORV_TEST_SERVER and
    // the passwords of its accounts in ORV_TEST_SERVER_PASSWORD_<login>.
    static QString testServerPassword(const char *login)
    {
        return qEnvironmentVariable((QByteArray("ORV_TEST_SERVER_PASSWORD_") + login).constData());
    }
    // Before SetUp: where that server runs, the copy is served by it and reached as its
    // administrator; false (the embedded engine) where it does not.
    bool serveThroughTestServer()
    {
        if (qEnvironmentVariableIsEmpty("ORV_TEST_SERVER"))
            return false;
        server = qEnvironmentVariable("ORV_TEST_SERVER");
        adminParams << QStringLiteral("password=") + testServerPassword("SYSDBA");
        return true;
    }

    // A shared settings file with every part set up, so the start-up check says nothing.
    void writeSettledSettings()
    {
        writeInstallFile("Glazier.ini", "<?xml version=\"1.0\" encoding=\"utf-8\"?><prop>"
                                        "<clrs><i_p p=\"1\" s=\"0\" c=\"1\" u=\"0\"/></clrs>"
                                        "<glss><i_g pckTp=\"1\" prov=\"-1\"/></glss>"
                                        "<usrs Firm=\"\"/><mnets id=\"1\"/><otlv id=\"1\"/><pod id=\"1\"/></prop>");
    }

    // For each case of a table: a new demo copy and a new installation folder.
    void startAgain()
    {
        QFile::remove(database);
        database = freshDatabaseCopy();
        setRegistry("DataBase", database);
        QDir(installFolder).removeRecursively();
        makeInstallFolder();
    }

    // The demo copy moves to folder (a small disk of a test's own), and the registry names it there.
    void moveDatabaseTo(const QString &folder)
    {
        const QString moved = folder + "/demo.fdb";
        ASSERT_TRUE(QFile::copy(database, moved));
        QFile::remove(database);
        database = moved;
        setRegistry("DataBase", database);
    }

    // The installation folder with the price panel the build staged.
    void makeInstallFolder()
    {
        QDir().mkpath(installFolder);
        QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/pricepanel.fpl", installFolder + "/pricepanel.fpl");
    }

    static void setRegistry(const QString &name, const QString &value)
    {
        vh::win::Registry reg;
        reg.OpenKey("\\SOFTWARE\\Orvell\\Dealer", true);
        reg.WriteString(name, value);
    }

    // Runs statements on the database as the administrator, before the program connects.
    void prepare(const QStringList &statements)
    {
        vh::db::Database db;
        db.setDatabaseName(vh::db::Database::connectionString(server, database));
        db.setParams(adminParams);
        db.open();
        vh::db::Transaction tr(db);
        for (const QString &sql : statements) {
            vh::db::Statement st(tr, sql);
            st.execute();
        }
        tr.commitIfActive();
    }

    // Rows of a query as the administrator, on a connection of its own (what is committed), cells joined by "|".
    QStringList committed(const QString &sql)
    {
        vh::db::Database db;
        db.setDatabaseName(vh::db::Database::connectionString(server, database));
        db.setParams(adminParams);
        db.open();
        vh::db::Transaction tr(db);
        vh::db::Statement st(tr, sql);
        st.execute();
        QStringList rows;
        while (st.fetch()) {
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c)
                cells << st.value(c).asString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // A file under the installation folder, its folders made.
    void writeInstallFile(const QString &relative, const QByteArray &bytes = {})
    {
        const QString path = installFolder + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    // The designer and prepare()/committed() reach the copy through this server ("Server"; empty:
    // the embedded engine) as this administrator.
    QString server;
    QStringList adminParams = testConnectionParams();
    QString database;
    QString installFolder;
};

} // namespace vh::test
