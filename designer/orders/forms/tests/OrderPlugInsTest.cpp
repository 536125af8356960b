/*
 * Runs real shared libraries as order plug-ins from the order form and checks what they were
 * given. The fixture points the installation folder at a temporary one and names a report file in
 * the environment; the plug-in writes one line for each call. A test places a library, shows the
 * form, presses a button and compares the lines. It also checks that the library has left the
 * process afterwards, even when the plug-in threw.
 */
#include "designer/data/UserDM.h"
#include "designer/orders/OrderPlugInCall.h"
#include "designer/orders/forms/tests/NewOrder2FullFixture.h"
#include "designer/util/InstallFolder.h"
#include "libs/capacitygate/ConnectParams.h"
#include "platform/text/Encoding.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An existing order of dealer "Клён" shown in the form, with the stand-in plug-ins placed in a
// temporary installation folder; each reports its calls into a file of that folder.
class OrderPlugInsTest : public vh::test::NewOrder2FullTest {
protected:
    void SetUp() override
    {
        NewOrder2FullTest::SetUp();
        ConstrPath = folder.path();
        report = folder.filePath(QStringLiteral("report.txt"));
        // The library runs in this process and reads the path from the environment, so it must be
        // set before a button is pressed.
        qputenv("ORDER_PLUGIN_REPORT", report.toLocal8Bit());
        // Written before the form is shown, since the dealer 21 is expected in the order line.
        execute(QStringLiteral("update WINORDER set DEALERID = 21 where ID = %1").arg(order));
        // Handed on to the plug-in and reported as "start 7".
        CurrentUserId = 7;
    }
    void TearDown() override
    {
        // The variable, the folder and the user are global to the process and would reach the
        // following tests.
        qunsetenv("ORDER_PLUGIN_REPORT");
        ConstrPath.clear();
        CurrentUserId = 0;
        NewOrder2FullTest::TearDown();
    }

    // Places the stand-in of that kind under the file name of a plug-in.
    QString place(const char *kind, const char *file)
    {
        const QString path = folder.filePath(QString::fromLatin1(file));
        // QFile::copy does not overwrite, so an older library of that name has to go first.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(FAKE_ORDER_PLUGINS "/fake-plugin-%1/order_plugin.so").arg(kind), path));
        return path;
    }

    TFNewOrder2Full &editing()
    {
        TFNewOrder2Full &f = make();
        f.IsNewOrder = false;
        // The plug-ins are switched on before FormShow, because the tests expect their buttons to
        // be visible once it has run.
        f.OrderPlugInsEnabled = true;
        f.FormShow();
        return f;
    }

    // The lines the plug-in reported since the last call (texts as it received them).
    QList<QByteArray> reported()
    {
        QFile file(report);
        // No report file means that no plug-in was called, which is a valid outcome here.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        // Splitting a text that ends in a line break leaves an empty last piece, which is no call.
        lines.removeAll(QByteArray());
        file.close();
        // Removing the file lets the next call return only what came after this one.
        file.remove();
        return lines;
    }

    static bool Loaded(const QString &path)
    {
        // RTLD_NOLOAD loads nothing and gives a handle only for a library already in the process.
        // That handle counts as a use, so it is closed again, or the check itself would keep the
        // library loaded.
        void *handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

    QTemporaryDir folder;
    QString report;
};

// The first word of every line.
QStringList Kinds(const QList<QByteArray> &lines)
{
    QStringList kinds;
    for (const QByteArray &line : lines)
        kinds << QString::fromLatin1(line.split(' ').first());
    return kinds;
}

} // namespace

TEST_F(OrderPlugInsTest, APressRunsThePlugInWithTheOrderAndUnloadsIt)
{
    // Gives the order a window count of 2 for the material 'W'; these appear in the order line as
    // "2 87", 87 being the code of 'W'.
    execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 2 where MATERIAL = 'W'"));
    const QString montage = place("montage", "Montage.vhpl");
    TFNewOrder2Full &f = editing();
    EXPECT_FALSE(f.btMontage->isHidden());
    EXPECT_FALSE(f.btZamer->isHidden());
    // An emptied name must arrive as a null pointer, reported as "(null)", and not as an empty
    // text.
    f.edFIO->clear();
    f.edAddress->setText(QStringLiteral("ул. Лесная, 5"));
    f.btMontage->click();
    const QList<QByteArray> lines = reported();
    // The order of the calls matters: the library describes itself, is initialised, gets access to
    // files, then the order, and only then starts.
    ASSERT_EQ(Kinds(lines), (QStringList{"info", "init", "files", "order", "start"}));
    const vh::db::Database &orders = base->IBDatabase1;
    // The connection parameters stand on separate lines; they are joined by ';' here to match a
    // report that keeps each call on one line.
    EXPECT_EQ(lines[1], "init " + orders.databaseName().toUtf8() + '|' +
                            vh::capacitygate::JoinConnectParams(orders.params()).replace('\n', ';').toUtf8());
    EXPECT_EQ(lines[2].toStdString(), "files context");
    // Order, reserved, dealer, windows, 'W', no customer name, the address, no contact data.
    EXPECT_EQ(lines[3], "order " + QByteArray::number(order) + " 0 21 2 87 (null) " +
                            vh::text::toCp1251(QStringLiteral("ул. Лесная, 5")) + " (null)");
    EXPECT_EQ(lines[4].toStdString(), "start 7");
    EXPECT_EQ(host.OpenedFiles, QList<int32_t>{order}) << "the order's files asked for, -1 ignored";
    EXPECT_FALSE(Loaded(montage));
}

TEST_F(OrderPlugInsTest, WhatRunsDependsOnTheLibrary)
{
    struct Case {
        const char *what;
        const char *kind;
        const char *file;
        bool montageButton;
        QStringList calls;
    };
    // A library is first asked what it is. The measurement one under the installation file name is
    // turned away after "info" and gets no further call. A missing _InitPlugIn only skips that
    // step, and a missing library is passed over; none of this raises a message.
    const Case cases[] = {
        {"a measurement plug-in behind its button",
         "measurement",
         "Measurement.vhpl",
         false,
         {"info", "init", "files", "order", "start"}},
        {"a measurement plug-in placed as the installation one", "measurement", "Montage.vhpl", true, {"info"}},
        {"a plug-in without _InitPlugIn", "without-init", "Montage.vhpl", true, {"info", "files", "order", "start"}},
        {"no library", "", "Montage.vhpl", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is shared by all rounds, so a library from the previous one would otherwise
        // still be found.
        QFile::remove(folder.filePath(QStringLiteral("Montage.vhpl")));
        QFile::remove(folder.filePath(QStringLiteral("Measurement.vhpl")));
        // An empty kind places nothing.
        if (*c.kind)
            place(c.kind, c.file);
        TFNewOrder2Full &f = editing();
        (c.montageButton ? f.btMontage : f.btZamer)->click();
        EXPECT_EQ(Kinds(reported()), c.calls);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

TEST_F(OrderPlugInsTest, ARefusedValidationLoadsNothing)
{
    place("montage", "Montage.vhpl");
    TFNewOrder2Full &f = editing();
    // Leaving the dealer number in editing makes the validation fail. The empty report shows that
    // the validation comes before even the "info" call.
    f.Chg_DNumber->setChecked(true);
    ui.answer(vh::ui::IdOk);
    f.btMontage->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().back().text.toStdString(),
              "Для сохранения заказа необходимо выйти из режима редактирования номера дилера.");
    EXPECT_TRUE(reported().isEmpty());
}

TEST_F(OrderPlugInsTest, AFailingPlugInIsUnloadedBeforeItsErrorPassesOn)
{
    const QString path = place("throwing", "Montage.vhpl");
    TFNewOrder2Full &f = editing();
    // The handler is called directly, because Qt does not support exceptions passing through its
    // signal delivery.
    EXPECT_THROW(f.btMontageClick(), std::runtime_error);
    // The error comes from the last step, after everything else has been handed over. The library
    // still has to be unloaded while the exception is on its way.
    EXPECT_EQ(Kinds(reported()).last().toStdString(), "start");
    EXPECT_FALSE(Loaded(path));
}

TEST(OrderInfoRecord, AnEmptyTextIsANullPointerAndTextsAreWindows1251)
{
    EXPECT_EQ(TOrderInfoRecord::CopyText(QString()), nullptr);
    TOrderInfoRecord record;
    record.Info.CustomerName = TOrderInfoRecord::CopyText(QStringLiteral("Ёж"));
    // In Windows-1251 "Ё" is the single byte A8 and "ж" is E6; UTF-8 would give two bytes for
    // each.
    EXPECT_STREQ(record.Info.CustomerName, "\xa8\xe6");
}
