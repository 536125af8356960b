/*
 * Runs the offer search dialog TFileSrch over real files in a temporary folder and checks what it
 * lists, which selection it accepts, and what it remembers. A test writes offer heads with
 * write(), builds the dialog with make(), starts a search and reads the table back through
 * column(). Registry and settings are redirected through environment variables before a dialog
 * exists. The current user and the designer folder are globals, set up before a test and cleared
 * after it, so one test's state does not reach the next.
 */
#include "designer/orders/forms/FileSrch.h"

#include "designer/data/UserDM.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/tests/FakeOrderHost.h"
#include "designer/orders/tests/offers/OfferFileBytes.h"
#include "designer/util/InstallFolder.h"
#include "platform/win/Registry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vh::test::Chain;
using vh::test::Head;
using vh::test::HeadBytes;

namespace {

// Offer files below a temporary root, the own dealer chain {10, 20}, the demo user as the
// current one; the registry and the user's settings in temporary files.
class FileSrchTest : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        create();
        ASSERT_TRUE(root.isValid() && home.isValid());
        // Both variables have to be set before the registry or the settings are first opened,
        // otherwise the test would work on the files of whoever runs it.
        qputenv("ORV_REGISTRY_FILE", QFile::encodeName(home.filePath(QStringLiteral("registry.ini"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        CurrentUserId = 1;
        // The login becomes part of the settings file name: MANAGER gives OpenProp_MANAGER.ini,
        // which the last test looks for.
        CurrentLogin = QStringLiteral("MANAGER");
        ConstrPath = home.path();
        QFile guid(home.filePath(QStringLiteral("guid.vhgd")));
        ASSERT_TRUE(guid.open(QIODevice::WriteOnly));
        guid.write(Chain({10, 20}));
        // Closing flushes the buffered bytes to disk, so TDilerGUID on the next line finds the
        // whole chain.
        guid.close();
        own = std::make_unique<TDilerGUID>(guid.fileName());
        vh::win::Registry registry;
        // The key is created with the Server value alone. ZariviVazPropPath stays absent, so
        // storedFolder() starts out empty.
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"), true));
        registry.WriteString(QStringLiteral("Server"), QStringLiteral("local"));
    }
    void TearDown() override
    {
        // The dialog was built on base->Tr1, *own and host, so it goes first, while all of them
        // still exist.
        form.reset();
        qunsetenv("ORV_REGISTRY_FILE");
        qunsetenv("XDG_CONFIG_HOME");
        CurrentUserId = 0;
        CurrentLogin.clear();
        ConstrPath.clear();
        OVBaseFixture::TearDown();
    }

    void write(const QString &relative, const Head &head)
    {
        const QString path = root.filePath(relative);
        // Creates the subfolders named in the relative path, since QFile::open does not:
        // "2009/sub.vhobp" needs root/2009.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(HeadBytes(head));
    }

    // The new dialog is constructed before the assignment destroys the previous one. A reference
    // from an earlier call dangles afterwards, and column() reads the new dialog.
    TFileSrch &make()
    {
        form = std::make_unique<TFileSrch>(base->Tr1, *own, host);
        return *form;
    }

    // Gives the texts in current row order. Each row must have an item in the asked column,
    // because item() returns null for an empty cell.
    QStringList column(int index) const
    {
        QStringList texts;
        for (int row = 0; row < form->tvFiles->rowCount(); ++row)
            texts << form->tvFiles->item(row, index)->data(Qt::DisplayRole).toString();
        return texts;
    }

    QString storedFolder() const
    {
        // A fresh Registry object reads what was really stored, not a value the dialog may hold in
        // memory. An absent value comes back as an empty string.
        vh::win::Registry registry;
        registry.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"));
        return registry.ReadString(QStringLiteral("ZariviVazPropPath"));
    }

    QTemporaryDir root, home;
    FakeOrderHost host;
    std::unique_ptr<TDilerGUID> own;
    std::unique_ptr<TFileSrch> form;
};

} // namespace

TEST_F(FileSrchTest, ListsTheVisibleFilesWithTheirNamesByDepth)
{
    // The number after the chain is the user: 1 is the current one, 7 in the last file is somebody
    // else. The chain {10, 20, 30} continues the own chain {10, 20} and is listed, while {11} does
    // not and stays out at any depth tried here.
    const Head mine{Chain({10, 20}), 1};
    write(QStringLiteral("own.vhobp"), mine);
    write(QStringLiteral("2009/sub.vhobp"), {Chain({10, 20, 30}), 1});
    write(QStringLiteral("2009/foreign.vhobp"), {Chain({11}), 1});
    write(QStringLiteral(".archive/hidden.vhobp"), mine);
    write(QStringLiteral("other-user.vhobp"), {Chain({10, 20}), 7});

    TFileSrch &f = make();
    f.Search(root.path(), 0);
    EXPECT_EQ(column(0), QStringList{QStringLiteral("own")}) << "another user's offer needs right 43";
    EXPECT_TRUE(f.tvFiles->isColumnHidden(1)) << "no folder column at depth 0";
    EXPECT_EQ(column(2), QStringList{QStringLiteral("A-17")});
    EXPECT_EQ(f.tvFiles->item(0, 6)->data(Qt::DisplayRole).toDate(), QDate(2009, 7, 6));
    EXPECT_EQ(column(8), QStringList{QStringLiteral("Розница «Клён»")}) << "the dealer's name";
    EXPECT_EQ(column(9), QStringList{QStringLiteral("Иван Петрович Соколов")}) << "the user's names in order";

    // The right is granted before the depth changes, because changing spIncl is what repeats the
    // search; there is no second call of Search().
    host.HeldRights = {43};
    f.spIncl->setValue(1);
    EXPECT_FALSE(f.tvFiles->isColumnHidden(1));
    // The three are own, sub and other-user. The foreign chain and the file below the dot folder
    // are still left out.
    EXPECT_EQ(column(0).size(), 3);
    EXPECT_EQ(column(0).first().toStdString(), "sub") << "a subfolder's files come first";
    EXPECT_EQ(column(1).first().toStdString(), "/2009");
    EXPECT_TRUE(column(0).contains(QStringLiteral("other-user")));
    // The three heads differ only in chain and user, so each adds the same 12 windows: 3 × 12 =
    // 36.
    EXPECT_EQ(f.lbTotals->text().toStdString(), "Файлов: 3, окон: 36");
    EXPECT_EQ(f.DirInfo->text(), QDir::cleanPath(root.path()));
}

TEST_F(FileSrchTest, OpenNeedsExactlyOneSelectedRow)
{
    write(QStringLiteral("2009/sub.vhobp"), {Chain({10, 20}), 1});
    TFileSrch &f = make();
    f.Search(root.path(), 1);
    EXPECT_EQ(f.GetFileName(), QString());
    f.cxButton1->click();
    // A new QDialog already has the result Rejected, so this shows only that the click did not
    // accept.
    EXPECT_EQ(f.result(), QDialog::Rejected) << "no row selected: cancelled";

    f.tvFiles->selectRow(0);
    // The result is the full path with subfolder and extension, although the name column shows the
    // bare "sub".
    EXPECT_EQ(f.GetFileName(), root.filePath(QStringLiteral("2009/sub.vhobp")));
    f.cxButton1->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FileSrchTest, TheFirstBrowsedFolderBecomesTheDefaultOnce)
{
    const QString first = root.filePath(QStringLiteral("first"));
    const QString second = root.filePath(QStringLiteral("second"));
    QDir().mkpath(first);
    QDir().mkpath(second);
    write(QStringLiteral("second/b.vhobp"), {Chain({10, 20}), 1});
    TFileSrch &f = make();
    QStringList asked;
    QString answer;
    // Stands in for the system's folder browser. It captures answer by reference, so each click
    // returns the value set just before it; the initial empty string means cancelled.
    f.ChooseFolder = [&](QWidget *, const QString &caption, const QString &) {
        asked << caption;
        return answer;
    };
    f.DirInfoClick();
    EXPECT_EQ(storedFolder(), QString()) << "a cancelled browser changes nothing";
    answer = first;
    f.DirInfoClick();
    // The folder is stored with a trailing slash, which the browser's answer does not have.
    EXPECT_EQ(storedFolder(), first + QLatin1Char('/'));
    answer = second;
    f.DirInfoClick();
    EXPECT_EQ(storedFolder(), first + QLatin1Char('/')) << "a stored default is never replaced";
    EXPECT_EQ(column(0), QStringList{QStringLiteral("b")}) << "the chosen folder is searched";
    // The cancelled click counts too, as the browser is asked before anything is decided.
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.first().toStdString(), " Обзор папок");
}

TEST_F(FileSrchTest, TheFolderAndDepthAndColumnsAreKeptPerUser)
{
    write(QStringLiteral("own.vhobp"), {Chain({10, 20}), 1});
    {
        TFileSrch &f = make();
        f.FormShow();
        EXPECT_EQ(f.DirInfo->text(), home.path()) << "no default stored: the designer folder";
        f.Search(root.path(), 2);
        f.spIncl->setValue(2);
        f.tvFiles->setColumnWidth(3, 77);
        // moveSection() takes visual positions, so logical column 9 is first translated to where
        // it currently stands, then moved to the front.
        f.tvFiles->horizontalHeader()->moveSection(f.tvFiles->horizontalHeader()->visualIndex(9), 0);
        // The state is written here, so it must run before make() replaces this dialog with the
        // one that reads the state back.
        f.FormClose();
    }
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("Orvell/OpenProp_MANAGER.ini"))));
    TFileSrch &g = make();
    g.FormShow();
    EXPECT_EQ(g.DirInfo->text(), QDir::cleanPath(root.path()));
    EXPECT_EQ(g.spIncl->value(), 2);
    EXPECT_EQ(g.tvFiles->columnWidth(3), 77);
    EXPECT_EQ(g.tvFiles->horizontalHeader()->visualIndex(9), 0);
    // Nothing called Search() on the second dialog: FormShow() restores the folder and depth and
    // fills the table by itself.
    EXPECT_EQ(column(0), QStringList{QStringLiteral("own")});
}
