/*
 * Drives the order's extra-items window through its glass and slope pages and through opening
 * existing lines, and checks the rows that end up in DopInf. The fixture writes its own articles
 * to the database, creates the window and shows it for the order itself; a test then activates a
 * page, fills the edits and calls the click handlers directly. Answers to message boxes are queued
 * in ui before the call that asks, and the messages are read back afterwards. The clipboard
 * outlives a test, so it is cleared on the way out.
 */
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/tests/items/DemoGlass.h"
#include "designer/orders/tests/items/SelDopsFixture.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Group = TSelDopsFrm::TNavGroup;

// The window of an order over the demo glass unit 4-16-4 of supplier 1, glazing-bar articles
// 9106 (60 a metre) and 9108 (50 a piece), and the slope "Откос тест" 100 and 200 wide with
// 3000 mm stocks (80 a metre); a purpose "XPDK" of the extra profiles whose code holds "PDK".
class GlassPagesTest : public vh::test::SelDopsFixtureOf<TSelDopsFrm> {
protected:
    void SetUp() override
    {
        SelDopsFixtureOf::SetUp();
        QStringList rows;
        // UNITS sets what the price applies to: 1000 makes it a price per metre, 1 a price per
        // piece. The two slopes share one DESCR and differ in GABAR, so the entered width decides
        // between 9111 and 9112.
        const struct {
            int id;
            const char *descr, *purp;
            int gabar, zaglen, units;
            double price;
        } articles[] = {{9106, "Шпрос тест", "PROF", 0, 6000, 1000, 60},
                        {9108, "Соединитель тест", "PROF", 0, 0, 1, 50},
                        {9111, "Откос тест", "OTKS", 100, 3000, 1000, 80},
                        {9112, "Откос тест", "OTKS", 200, 3000, 1000, 80},
                        {9113, "Профиль тест", "XPDK", 0, 6000, 1000, 10}};
        // QString::arg fills the lowest marker still left, so the calls must follow the order %1
        // to %7, with the price before the units. %6 stands twice: one price goes into both
        // COST_PROD and COST_PROD_DOP.
        for (const auto &a : articles)
            rows << QStringLiteral("insert into PROFILE (ID, DESCR, PURP, GABAR, ZAGLEN, COST_PROD, COST_PROD_DOP, "
                                   "COST_ZKUP, COST_GROUP, UNITS, NORM, COLOR_ID) values (%1, '%2', '%3', %4, %5, "
                                   "%6, %6, 30, 1, %7, 0, 1)")
                        .arg(a.id)
                        .arg(QString::fromUtf8(a.descr), QString::fromLatin1(a.purp))
                        .arg(a.gabar)
                        .arg(a.zaglen)
                        .arg(a.price)
                        .arg(a.units);
        rows << QStringLiteral("insert into DOP_ELEM_PURPS (ID, DESCR, INIFACE) values ('XPDK', 'Профили X', 'P')");
        prepare(rows);
        TSelDopsFrm &w = createStore();
        // Mode 0 with position 0 and count -1 means the order itself, with no item list to echo
        // into and no colours.
        w.ShowForPosition(0, 0, -1, nullptr, QString());
        w.show();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp failed early, so the window may not exist yet.
        if (store)
            store->hide();
        QGuiApplication::clipboard()->clear();
        SelDopsFixtureOf::TearDown();
    }

    void setClipboard(const QByteArray &block)
    {
        // The clipboard takes ownership of the mime data, so it must not be deleted here.
        auto *data = new QMimeData;
        data->setData(QLatin1String(GlassCopyMimeType), block);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // Types the text into the edit and leaves it.
    bool leave(QLineEdit *edit, const QString &text)
    {
        // setText moves no focus, so the check made on leaving the edit is called by hand; its
        // result tells whether the text was accepted.
        edit->setText(text);
        return store->GlassSizeValidate(edit);
    }
    // Reads the row DopInf stands on; the tests rely on the line just added being the current one.
    QString field(const char *name) const { return store->DopInf.fieldByName(QLatin1String(name)).asString(); }
};

} // namespace

// A size or count of 0 only focuses its edit; a unit with glazing bars is added at the price that
// re-pricing gives it, its bars included.
TEST_F(GlassPagesTest, AddingAGlassUnit)
{
    TSelDopsFrm &w = *store;
    w.ActivateGroup(Group::Gls, true);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Gls);
    // With both sizes 0 the focus must land on the width, with 800 × 0 on the height, which fixes
    // the order of the checks.
    const struct {
        const char *width, *height;
        QLineEdit *TSelDopsFrm::*focused;
    } empty[] = {{"0", "0", &TSelDopsFrm::G_W}, {"800", "0", &TSelDopsFrm::G_H}};
    for (const auto &c : empty) {
        w.G_W->setText(QLatin1String(c.width));
        w.G_H->setText(QLatin1String(c.height));
        w.G_BAddClick();
        // focusWidget gives the child that last asked for the focus, so this holds even if the
        // window is not the active one.
        EXPECT_EQ(w.focusWidget(), w.*c.focused) << c.width;
        EXPECT_TRUE(w.DopInf.isEmpty());
    }

    w.IGls->ShowSupplier(vh::test::DemoGlassUnit());
    const TShprDescr bars = vh::test::DemoGlassBars();
    w.IGls->SetShprDescr(&bars);
    w.G_W->setText(QStringLiteral("1000"));
    w.G_H->setText(QStringLiteral("1000"));
    w.G_Num->setText(QStringLiteral("2"));
    w.G_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(field("PURP"), "GLSP");
    EXPECT_EQ(field("GROUP"), "Стеклопакеты");
    EXPECT_EQ(field("W"), "1000");
    EXPECT_EQ(field("CNT_SUMM"), "2");
    EXPECT_EQ(w.focusWidget(), w.G_W);
    // The bars travel in the line as a blob; the optional is empty when the blob does not read,
    // hence the assertion before it is dereferenced.
    const std::optional<TShprDescr> stored = ReadShprDescBlob(w.DopInf.fieldByName("SH_DESC").asBytes());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->JunctionIds, bars.JunctionIds);
    const double added = w.DopInf.fieldByName("COST_PROD").asFloat();
    // For two units the bar articles alone come to 2 × (120 + 100) = 440, so a price at or below
    // that would mean that the bars or the glass were left out.
    EXPECT_GT(added, 2 * (2 * 60.0 + 2 * 50.0)) << "the unit and its bars";
    w.RepriceAll();
    EXPECT_DOUBLE_EQ(w.DopInf.fieldByName("COST_PROD").asFloat(), added) << "re-pricing changes nothing";
}

// A pasted unit shows its sizes in whole millimetres, halves to the even one, and keeps them
// until its drawing is removed; a block that does not read, or text, changes nothing.
TEST_F(GlassPagesTest, PastingACopiedUnit)
{
    TSelDopsFrm &w = *store;
    w.ActivateGroup(Group::Gls, true);
    // Both blocks carry the right mime type, so it is their content that gets refused: one is only
    // three bytes long, the other is longer but filled with a single value.
    for (const QByteArray &bad : {QByteArray("\x01\x02\x03", 3), QByteArray(200, '\xff')}) {
        setClipboard(bad);
        w.N2Click();
        EXPECT_EQ(w.G_W->text(), "0");
        EXPECT_TRUE(w.FGlsPicture.isEmpty());
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("1000"));
    w.N2Click();
    EXPECT_EQ(w.G_W->text(), "0");

    TGlassCopy copy;
    copy.Glass = vh::test::DemoGlassUnit();
    copy.Contour = QByteArray(64, '\0');
    // Two halves are needed to pin the rounding: 1000.5 goes down to 1000 and 1001.5 up to 1002.
    // Rounding halves up would show 1001 for the width.
    copy.Width = 1000.5;
    copy.Height = 1001.5;
    copy.ShapeKind = 3;
    copy.Muntins = vh::test::DemoGlassBars();
    setClipboard(copy.Write());
    w.N2Click();
    EXPECT_EQ(w.G_W->text(), "1000");
    EXPECT_EQ(w.G_H->text(), "1002");
    EXPECT_EQ(w.FGlsGeo, 3);
    EXPECT_EQ(w.FGlsPicture, copy.Contour);
    TShprDescr bars;
    w.IGls->GetShprDescr(bars);
    EXPECT_EQ(bars.JunctionIds, copy.Muntins.JunctionIds) << "the connectors come with the block";

    // 900 is a valid size but differs from the pasted one, "12,5" is not a whole number, and 1000
    // repeats what is shown and passes silently. A refused text is replaced by the pasted size.
    const struct {
        const char *typed;
        bool taken;
        const char *shown, *message;
    } typing[] = {{"900", false, "1000", "Размеры установлены при копировании"},
                  {"12,5", false, "1000", "Неверный размер"},
                  {"1000", true, "1000", nullptr}};
    for (const auto &c : typing) {
        SCOPED_TRACE(c.typed);
        if (c.message)
            ui.answer(vh::ui::IdOk);
        // ui keeps the messages of the whole test, so each case compares with the count before it.
        const int before = ui.messages().size();
        EXPECT_EQ(leave(w.G_W, QLatin1String(c.typed)), c.taken);
        EXPECT_EQ(w.G_W->text(), c.shown);
        if (c.message) {
            ASSERT_EQ(ui.messages().size(), before + 1);
            EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(c.message));
        }
    }
    // Removing the drawing lifts the lock on the sizes, so the 900 refused above is now taken.
    w.N4Click();
    EXPECT_TRUE(w.FGlsPicture.isEmpty());
    EXPECT_TRUE(leave(w.G_W, QStringLiteral("900")));
    EXPECT_EQ(w.G_W->text(), "900");
}

// A width between the configured ones is asked about once: No keeps it and prices the wider
// profile, a new width asks again, Yes takes the configured one; a slope longer than every stock
// is refused.
TEST_F(GlassPagesTest, TheSlopePage)
{
    TSelDopsFrm &w = *store;
    w.ActivateGroup(Group::ngOtks, true);
    EXPECT_EQ(w.PControl->currentWidget(), w.tbOtks);
    // Puts the type list on the slope to be priced; only the sizes and the count come from the
    // edits.
    ASSERT_TRUE(furDM->qrOtks.locate("DESCR", QStringLiteral("Откос тест")));
    w.edOtksW->setText(QStringLiteral("150"));
    w.edOtksH->setText(QStringLiteral("1000"));
    w.edOtksC->setText(QStringLiteral("2"));
    TSelDopsFrm::TSlopeInput slope;
    ui.answer(vh::ui::IdNo);
    ASSERT_TRUE(w.PriceSlopeTab(slope));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("(введено: 150, ближайший из настроенных: 200)"));
    EXPECT_EQ(slope.Id, 9112);
    EXPECT_EQ(slope.Width, 150);
    EXPECT_EQ(w.edOtksW->text(), "150");
    // Two pieces of 1000 mm make 2 m at 80 a metre, that is 160; the price comes from article 9112
    // although the width stays 150.
    EXPECT_DOUBLE_EQ(slope.Sale, 2 * 80.0);
    ASSERT_TRUE(w.PriceSlopeTab(slope)) << "asked once";

    // Key clicks emit textEdited as a user's typing does, which setText would not. Selecting
    // everything first makes 160 replace the 150 instead of being inserted into it.
    w.edOtksW->setFocus();
    w.edOtksW->selectAll();
    QTest::keyClicks(w.edOtksW, QStringLiteral("160"));
    ui.answer(vh::ui::IdYes);
    ASSERT_TRUE(w.PriceSlopeTab(slope));
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(w.edOtksW->text(), "200");
    w.btOtksAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(field("PURP"), "OTKS");
    EXPECT_EQ(field("ID"), "9112");
    EXPECT_EQ(field("W"), "200");
    // The count entered was 2, yet a slope line keeps 0 here, unlike the glass unit, whose
    // CNT_SUMM equals its count.
    EXPECT_EQ(field("CNT_SUMM"), "0");

    // 5000 mm exceeds the 3000 mm stock of both slopes, so no width can help. The height of 0
    // further down is refused by focus alone, with no answer queued.
    w.edOtksH->setText(QStringLiteral("5000"));
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(w.PriceSlopeTab(slope));
    EXPECT_EQ(ui.messages().back().text, "Откосы, соответствующие введенным параметрам, не найдены.");
    w.edOtksH->setText(QStringLiteral("0"));
    EXPECT_FALSE(w.PriceSlopeTab(slope));
    EXPECT_EQ(w.focusWidget(), w.edOtksH);
}

// A line opens in the page of its purpose, with every matching page filled in order; its button
// then replaces it. Lines of positions and in production are not opened from the list; a line
// that is gone only shows the window.
TEST_F(GlassPagesTest, OpeningALine)
{
    TSelDopsFrm &w = *store;
    // The description matches no article, so the sill page has to be filled from the line alone.
    const int32_t cap = addLine(
        {{"PURP", "ZPDK"}, {"DESCR", "Нет такого"}, {"W", 0}, {"L", 0}, {"CNT", 3}, {"COST_PROD", 12.25}, {"POS", 0}});
    const int32_t both =
        addLine({{"PURP", "XPDK"}, {"DESCR", "Профиль тест"}, {"ID", 9113}, {"L", 1500}, {"CNT", 2}, {"POS", 0}});
    const int32_t glass = addLine({{"PURP", "GLSP"}, {"W", 700}, {"L", 800}, {"CNT", 1}, {"GLS_GEO", 2}, {"POS", 0}});
    // addLine leaves its row current, so the glass description must be written before the next
    // line is added.
    w.DopInf.edit();
    w.DopInf.fieldByName("GLS_DESC").setValue(vh::db::Value(GlassDescBlob(vh::test::DemoGlassUnit())));
    w.DopInf.post();
    // Each of these two lines has just one reason to be refused: the first belongs to position 3
    // with TRANS 0, the second to the order itself with TRANS 17.
    const int32_t ofPosition = addLine({{"PURP", "PROF"}, {"POS", 3}, {"TRANS", 0}});
    const int32_t produced = addLine({{"PURP", "PROF"}, {"POS", 0}, {"TRANS", 17}});

    const int sillRow = furDM->Podok.recNo();
    w.EditItem(cap);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Podok_All);
    EXPECT_EQ(w.ActiveGroup(), Group::Podok);
    EXPECT_EQ(w.P_BAdd->text(), "Изменить >>");
    EXPECT_EQ(w.P_Num->text(), "3");
    EXPECT_EQ(w.P_Cost->text(), "12.25");
    EXPECT_EQ(furDM->Podok.recNo(), sillRow) << "a type no longer listed leaves the grid's row";
    EXPECT_TRUE(w.FEditing);
    EXPECT_EQ(w.FEditLocId, cap);

    w.ActivateGroup(Group::DopProf, true);
    w.EditItem(both);
    // The code XPDK contains "PDK", so the line suits the sill page as well as the extra profiles;
    // both receive the length 1500, and the page filled last stays in front.
    EXPECT_EQ(w.P_L->text(), "1500") << "the sill page is filled first";
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Dop_All);
    EXPECT_EQ(w.ActiveGroup(), Group::DopProf);
    EXPECT_EQ(w.D_BAdd->text(), "Изменить >>");
    EXPECT_EQ(w.D_L->text(), "1500");
    EXPECT_EQ(furDM->DopList.fieldByName("DESCR").asString(), "Профиль тест");

    // A glass line without a drawing or glazing bars clears both.
    TGlassCopy copy;
    // Pasting a unit with a drawing and bars first gives the opened line something to clear;
    // without it the empty checks below would prove nothing.
    copy.Glass = vh::test::DemoGlassUnit();
    copy.Contour = QByteArray(64, '\0');
    copy.Width = copy.Height = 500;
    copy.Muntins = vh::test::DemoGlassBars();
    setClipboard(copy.Write());
    w.ActivateGroup(Group::Gls, true);
    w.N2Click();
    ASSERT_FALSE(w.Image1->pixmap().isNull());
    w.EditItem(glass);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Gls);
    EXPECT_EQ(w.G_BAdd->text(), "Изменить >>");
    EXPECT_EQ(w.P_BAdd->text(), "Добавить >>");
    EXPECT_EQ(w.G_W->text(), "700");
    EXPECT_EQ(w.FGlsGeo, 2);
    EXPECT_TRUE(w.Image1->pixmap().isNull());
    EXPECT_TRUE(w.FGlsPicture.isEmpty());
    TShprDescr bars;
    w.IGls->GetShprDescr(bars);
    EXPECT_EQ(bars.System, 0);
    TGlassDescr shown = w.GetGlassTabDescr();
    EXPECT_TRUE(TGlassDescr::Equals(shown, vh::test::DemoGlassUnit()));

    for (const int32_t locId : {ofPosition, produced}) {
        // The earlier EditItem calls left the flag set; it is reset so that a refused double click
        // can be told from an accepted one. The handler acts on the current row, hence LocateItem.
        w.FEditing = false;
        ASSERT_TRUE(w.LocateItem(locId));
        w.cxDopLstDBTableView1DblClick();
        EXPECT_FALSE(w.FEditing) << locId;
    }
    ASSERT_TRUE(w.LocateItem(cap));
    w.cxDopLstDBTableView1DblClick();
    EXPECT_TRUE(w.FEditing);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Podok_All);

    w.ShowForPosition(0, 0, -1, nullptr, QString());
    QWidget *page = w.PControl->currentWidget();
    // A blank row is put into AddInf so that its clearing can be seen when the line is not found.
    w.AddInf.append();
    w.AddInf.post();
    w.EditItem(9999);
    EXPECT_TRUE(w.FEditing);
    EXPECT_TRUE(w.AddInf.isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PControl->currentWidget(), page);
    EXPECT_EQ(w.P_BAdd->text(), "Добавить >>");
    EXPECT_EQ(w.G_W->text(), "0") << "showing the window resets the glass page";
    EXPECT_EQ(w.GetGlassTabDescr().PckTp, 0);
}
