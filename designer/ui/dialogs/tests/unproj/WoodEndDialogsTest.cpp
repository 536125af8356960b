// The wooden element's end dialog and colour dialog over the wood module.
#include "designer/core/CutRecord.h"
#include "designer/hardware/tests/WoodDMFixture.h"
#include "designer/ui/dialogs/SelectColorFrame.h"
#include "designer/ui/dialogs/unproj/SetWDUnprCol.h"
#include "designer/ui/dialogs/unproj/WDImpTorzPrm.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

constexpr int32_t System = 90;        // millings of its own, none of purpose bit 4
constexpr int32_t SystemWithEnd = 91; // one end milling (purpose bit 4)

// The rest argument is pasted unquoted as the last eight column values, DEPTH through LNGTH_LUG,
// in the order of the column list: "0, 0, 0, 0, 0, 0, 25, 11" sets LNGTH_PIN 25 and LNGTH_LUG 11.
// The description goes between quotes unescaped, so it must hold no apostrophe, nor a % followed
// by a digit, which a later arg() would replace.
QString Milling(int32_t id, const char *descr, int32_t sys, const char *rest)
{
    return QString("insert into WD_FREZ (ID, DESCR, SYS, DEPTH, PURP, PIN, LUG, IMPOST, DPTH_IMPOST, LNGTH_PIN, "
                   "LNGTH_LUG) values (%1, '%2', %3, %4)")
        .arg(id)
        .arg(QString::fromUtf8(descr))
        .arg(sys)
        .arg(QLatin1String(rest));
}

// Milling 9040 is a bar side offering tenon 9031, slot 9032 and impost joint 9033 (impost depth
// 14.5); 9050 is an opposite element's milling (tenon 25, slot 11 long), allowed for operation 8;
// 9012 has depth 20 and only operation 1.
class WoodEndDialogsTest : public vh::test::WoodDMFixture {
protected:
    void SetUp() override
    {
        WoodDMFixture::SetUp();
        // The rows go in before createWoodDM(), so the module finds them whenever it first reads
        // the tables.
        prepare({Milling(9012, "Фреза 12", System, "20, 0, 0, 0, 0, 0, 0, 0"),
                 Milling(9031, "Шип 31", System, "0, 0, 0, 0, 0, 0, 0, 0"),
                 Milling(9032, "Проушина 32", System, "0, 0, 0, 0, 0, 0, 0, 0"),
                 Milling(9033, "Импост 33", System, "0, 0, 0, 0, 0, 0, 0, 0"),
                 Milling(9040, "Брус", System, "0, 0, 9031, 9032, 9033, 14.5, 0, 0"),
                 Milling(9050, "Противоположная", System, "0, 0, 0, 0, 0, 0, 25, 11"),
                 Milling(9060, "Торец 60", SystemWithEnd, "7, 4, 0, 0, 0, 0, 0, 0"),
                 "insert into WD_FREZ_COMPAT (ID, OPER, FREZ) values (9001, 8, 9050)",
                 "insert into WD_FREZ_COMPAT (ID, OPER, FREZ) values (9002, 1, 9012)"});
        createWoodDM();
    }
    void TearDown() override
    {
        // Each test leaves the comma as the separator, whatever it set itself.
        vh::text::setDecimalSeparator(u',');
        WoodDMFixture::TearDown();
    }
    // Picks the entry as the user does: the list closes on it.
    static void Pick(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
        // hand. It also fires when the index was already current, as when a user picks the same
        // entry again.
        emit box->activated(index);
    }
    static void Choose(QComboBox *box, int32_t id)
    {
        // A failed assertion leaves only this helper: nothing is picked and the calling test runs
        // on.
        ASSERT_GE(box->findData(id), 0) << id;
        Pick(box, box->findData(id));
    }
    // The ids come in list order, so comparing them with an expected list checks the order of the
    // entries too.
    static QList<int32_t> Ids(const QComboBox *box)
    {
        QList<int32_t> ids;
        for (int i = 0; i < box->count(); ++i)
            ids << box->itemData(i).toInt();
        return ids;
    }
};

} // namespace

TEST_F(WoodEndDialogsTest, TheRecordsMillingIsShownAndAppliedAtOnce)
{
    TfmWDImpTorzPrm dialog(nullptr, System, TMillingEntry{.FrezId = 9012, .Depth = 20}, *wood);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Редактирование торца"));
    const auto *picture = dialog.findChild<QLabel *>(QStringLiteral("imgPicture"));
    ASSERT_TRUE(picture) << "the explanatory picture of the end";
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(dialog.eDepth->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog.eFrezName->text(), QStringLiteral("Фреза 12"));
    // No type is selected at the start, so both milling lists stay empty and the record's own
    // milling stands.
    EXPECT_EQ(dialog.cbTp->currentIndex(), -1);
    EXPECT_EQ(dialog.cbIn->count() + dialog.cbOut->count(), 0);
    EXPECT_EQ(dialog.eW->text(), QStringLiteral("0"));
    dialog.btApply->click();
    EXPECT_EQ(dialog.result(), vh::ui::mrOk);
    EXPECT_EQ(dialog.FrezId(), 9012);
    EXPECT_EQ(dialog.Depth(), 20);
    EXPECT_EQ(dialog.FrezName(), QStringLiteral("Фреза 12"));
}

TEST_F(WoodEndDialogsTest, EachTypeListsItsMillingsAndGivesItsEnd)
{
    // Type is the index in cbTp: 0 tenon, 1 slot, 2 impost, 3 no milling. A tenon's depth is the
    // width plus the opposite milling's tenon length, 68 + 25 = 93; a slot's adds the slot length,
    // 68.5 + 11 = 79.5. An impost takes 14.5 from milling 9040 alone. Where a needed value is
    // missing, the 9012 and 20 given to the constructor remain.
    struct Case {
        const char *name;
        int type;
        int32_t sys;
        QList<int32_t> in, out; // the lists offered
        bool widthShown;
        // Zero means that nothing is picked in that list.
        int32_t chosenIn, chosenOut;
        // Kept as text because it is typed into the field, which must take both a comma and a
        // point.
        const char *width;
        int32_t id;
        double depth;
    } cases[] = {
        {"tenon", 0, System, {9040}, {9050}, true, 9040, 9050, "68", 9031, 93},
        {"tenon without width keeps", 0, System, {9040}, {9050}, true, 9040, 9050, "0", 9012, 20},
        {"tenon without opposite keeps", 0, System, {9040}, {9050}, true, 9040, 0, "68", 9012, 20},
        {"slot, decimal comma", 1, System, {9040}, {9050}, true, 9040, 9050, "68,5", 9032, 79.5},
        {"slot, decimal point", 1, System, {9040}, {9050}, true, 9040, 9050, "68.5", 9032, 79.5},
        {"impost ignores the width", 2, System, {9040}, {}, false, 9040, 0, "0", 9033, 14.5},
        {"no milling without an end milling keeps", 3, System, {}, {}, false, 0, 0, "0", 9012, 20},
        {"no milling takes the end milling", 3, SystemWithEnd, {}, {}, false, 0, 0, "0", 9060, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so that the cases which keep the milling start from 9012 and
        // 20 and not from the previous result.
        TfmWDImpTorzPrm dialog(nullptr, c.sys, TMillingEntry{.FrezId = 9012, .Depth = 20}, *wood);
        // Child widgets of a window that is not shown report isVisible() as false, so the
        // visibility checks below need this.
        dialog.show();
        Pick(dialog.cbTp, c.type);
        // The type alone fills the lists; these checks come before any milling is chosen.
        EXPECT_EQ(Ids(dialog.cbIn), c.in);
        EXPECT_EQ(Ids(dialog.cbOut), c.out);
        EXPECT_EQ(dialog.cbOut->isVisible(), c.type <= 1);
        EXPECT_EQ(dialog.cbIn->isVisible(), c.type <= 2);
        EXPECT_EQ(dialog.eW->isVisible(), c.widthShown);
        EXPECT_EQ(dialog.lbW->isVisible(), c.widthShown);
        if (c.chosenIn)
            Choose(dialog.cbIn, c.chosenIn);
        if (c.chosenOut)
            Choose(dialog.cbOut, c.chosenOut);
        // Where the field already holds "0", setting it again signals no change, so the result
        // then rests on the picks made before.
        dialog.eW->setText(QString::fromUtf8(c.width));
        // The results are read without pressing btApply: they follow the fields as these change.
        EXPECT_EQ(dialog.FrezId(), c.id);
        EXPECT_DOUBLE_EQ(dialog.Depth(), c.depth);
        EXPECT_EQ(dialog.eFrezName->text(), wood->GetFrezDescr(c.id));
        EXPECT_EQ(dialog.eDepth->text(), vh::text::floatToStr(c.depth));
    }
}

TEST_F(WoodEndDialogsTest, ColourDialogHidesOverlaysAndRenamesItsBoxes)
{
    TWoodColors colors;
    TfmSetWDUnprCol dialog(nullptr, *wood, colors);
    // Without showing the dialog, the two checks for hidden widgets below would pass whatever it
    // did.
    dialog.show();
    for (QCheckBox *two : {dialog.SelCol->cbNStdTwo, dialog.SelCol->cbOldTwo})
        EXPECT_EQ(two->text(), QStringLiteral("Двухцветная"));
    for (QCheckBox *varnish :
         {dialog.SelCol->cbNStdLis1, dialog.SelCol->cbNStdLis2, dialog.SelCol->cbOldLis1, dialog.SelCol->cbOldLis2})
        EXPECT_EQ(varnish->text(), QStringLiteral("Тон.лак"));
    // The manual boxes lose their captions, while the overlay box and its label are hidden
    // altogether.
    for (QCheckBox *manual :
         {dialog.SelCol->cbNStdMan1, dialog.SelCol->cbNStdMan2, dialog.SelCol->cbOldMan1, dialog.SelCol->cbOldMan2})
        EXPECT_TRUE(manual->text().isEmpty());
    EXPECT_FALSE(dialog.SelCol->cbWank->isVisible());
    EXPECT_FALSE(dialog.SelCol->lWank->isVisible());
    EXPECT_EQ(dialog.Descr(), dialog.SelCol->GetDescr());
    dialog.btCancel->click();
    EXPECT_EQ(dialog.result(), vh::ui::mrCancel);
}
