/*
 * Checks the dialog that lists stored offers: what it shows, how it groups offers, and how it
 * saves or opens one. Offers are written by the same dialog that lists them: AppendOffer starts a
 * record, GetField fills it and Save stores it. The tests then read the list back through the
 * table's model by column. Edits that are not saved have to be cancelled before the list is used
 * further.
 */
#include "designer/orders/forms/OpenProp.h"

#include "designer/data/tests/OVBaseFixture.h"
#include "platform/db/Statement.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Position in the table's model; the first test also checks the header found there, so a moved
// column is noticed.
constexpr int StorageColumn = 11;

// The offer list over the demo database; offers are written through the dialog itself.
class OpenPropTest : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        create();
        // Built after create(), because it takes a reference to the database.
        form = std::make_unique<TfmOpenProp>(*base);
    }
    void TearDown() override
    {
        // The dialog refers to the database, so it goes before the base fixture takes that down.
        form.reset();
        OVBaseFixture::TearDown();
    }

    // A stored offer kept until deleted; its id.
    int32_t store(const QString &number, const QDateTime &deleted, std::optional<int32_t> group = std::nullopt,
                  const QByteArray &data = QByteArray("KSPF"))
    {
        // The fields below belong to the record AppendOffer has just started, so nothing may move
        // the list before Save.
        const int32_t id = form->AppendOffer();
        form->GetField(QStringLiteral("NUMBER")).setValue(vh::db::Value(number));
        form->GetField(QStringLiteral("CUST_NAME")).setValue(vh::db::Value(QStringLiteral("Петров")));
        form->GetField(QStringLiteral("DEALER")).setAsInteger(21);
        form->GetField(QStringLiteral("DELDATE")).setValue(vh::db::Value(deleted));
        form->GetField(QStringLiteral("DATA")).setValue(vh::db::Value(data));
        if (group)
            form->SetGroup(*group);
        form->Save();
        return id;
    }

    // The list's texts of one column, in its order.
    QStringList column(int index) const
    {
        QStringList texts;
        const QAbstractItemModel *model = form->tvProp->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, index).data().toString();
        return texts;
    }

    // Late enough never to expire during a test, yet before 2100, so the list still shows it as a
    // date.
    static QDateTime Far() { return QDateTime(QDate(2099, 12, 31), QTime(12, 0)); }

    std::unique_ptr<TfmOpenProp> form;
};

} // namespace

TEST_F(OpenPropTest, TheStorageDateShowsUntil2100AndPastOffersGo)
{
    store(QStringLiteral("K-1"), Far());
    // The first moment of 2100 is already shown as "-", one day after the last date that is
    // printed.
    store(QStringLiteral("K-2"), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
    // Expired since yesterday, so it must be missing once the list is refreshed.
    store(QStringLiteral("K-3"), QDateTime::currentDateTime().addDays(-1));
    form->Refresh(false);
    QStringList rows;
    // Both columns are read without a change in between, so equal indexes belong to the same
    // offer.
    const QStringList numbers = column(0), kept = column(StorageColumn);
    for (int row = 0; row < numbers.size(); ++row)
        rows << numbers[row] + QLatin1Char('|') + kept[row];
    // Sorted because the test does not depend on the order of the list.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("K-1|31.12.2099"), QStringLiteral("K-2|-")}));
    EXPECT_EQ(form->tvProp->model()->headerData(StorageColumn, Qt::Horizontal).toString().toStdString(), "Хранения");
}

TEST_F(OpenPropTest, TheWholeGroupOfAGroupedRow)
{
    const int32_t head = store(QStringLiteral("G-1"), Far());
    // MakeGroup works on the offer being edited, so the head is located first. The head's own id
    // becomes the group's id.
    ASSERT_TRUE(form->LocateEdit(head));
    EXPECT_EQ(form->MakeGroup(), head);
    form->Save();
    const int32_t member = store(QStringLiteral("G-2"), Far(), head);
    store(QStringLiteral("S-1"), Far());
    EXPECT_EQ(column(0).size(), 3);

    // The current row is a member and not the head, so the filter has to work from the group's id
    // and not from the row's own.
    ASSERT_TRUE(form->qrProposals.locate(QStringLiteral("ID"), vh::db::Value(member)));
    // The popup handler decides which entries are visible, so it runs again after each change of
    // the filter.
    form->mnProposalsPopup();
    EXPECT_TRUE(form->miShowGrp->isVisible());
    EXPECT_FALSE(form->miShowAll->isVisible());
    form->miShowGrpClick();
    QStringList group = column(0);
    group.sort();
    EXPECT_EQ(group, (QStringList{QStringLiteral("G-1"), QStringLiteral("G-2")})) << "the head included";
    form->mnProposalsPopup();
    EXPECT_TRUE(form->miShowAll->isVisible());
    EXPECT_FALSE(form->miShowGrp->isVisible());
    form->miShowAllClick();
    EXPECT_EQ(column(0).size(), 3);
    EXPECT_FALSE(form->GroupFilter());

    ASSERT_TRUE(form->qrProposals.locate(QStringLiteral("ID"), vh::db::Value(member)));
    // Two of the three offers are grouped; the head counts as one of them.
    EXPECT_EQ(column(3).count(QStringLiteral("Да")), 2) << "Грп.";
}

TEST_F(OpenPropTest, GroupZeroIsRefusedAndAnUnlistedOfferNotEdited)
{
    store(QStringLiteral("K-1"), Far());
    // The refusal is an exception, and the edit it may leave open is cancelled before the next
    // lookup.
    EXPECT_THROW(form->SetGroup(0), std::runtime_error);
    form->qrProposals.cancel();
    EXPECT_FALSE(form->LocateEdit(999999));
    EXPECT_TRUE(form->LocateEdit(0)) << "0 edits the current offer";
    form->qrProposals.cancel();
}

TEST_F(OpenPropTest, SaveAsFileWritesTheOfferUnchanged)
{
    // The zero byte and the bytes 1 and 255 would be lost or changed if the data were handled as
    // text. The explicit length 8 covers both control bytes and " offer".
    QByteArray data("KSPF");
    data.append('\0').append("\x01\xff offer", 8);
    store(QStringLiteral("K-1"), Far(), std::nullopt, data);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("copy.vhobp"));
    // Replaces the file dialog by a fixed name, so the click runs without a user.
    form->ChooseSaveFile = [&](QWidget *) { return name; };
    form->miSaveAsFileClick();
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), data);
}

TEST_F(OpenPropTest, OpenNeedsAnOffer)
{
    form->btOK->click();
    EXPECT_EQ(form->result(), QDialog::Rejected) << "an empty list opens nothing";
    store(QStringLiteral("K-1"), Far());
    form->btOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
}
