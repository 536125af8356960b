/*
 * Checks wood colour selection at three levels: the model alone, the frame built on it, and the
 * frame embedded in the wood page. Both the model and the frame take the hand-made catalogue,
 * while the page test runs on the demo data. A selection becomes a colour set plus a display text,
 * and a saved set is turned back into a selection. Questions to the user are answered by a script,
 * so an answer has to be queued before the call that asks.
 */
#include "designer/ui/dialogs/SelectColorFrame.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/ui/dialogs/tests/ProfPageFixture.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Id and Prof are kept different on purpose: row 763 gets Id 63. The tests expect the Prof number
// as the colour id, so a mix-up of the two would show. The fixed weight of 2 is read back in the
// test of the stored RAL entry.
TWoodColorRow Row(int32_t prof, const char *descr, int32_t type, int32_t nstd, int32_t base, int32_t ral = 0,
                  QStringList ralTexts = {}, int32_t disabled = 0)
{
    TWoodColorRow r;
    r.Id = prof - 700;
    r.Prof = prof;
    r.Descr = QString::fromUtf8(descr);
    r.Type = type;
    r.NStd = nstd;
    r.Base = base;
    r.Ral = ral;
    r.RalTexts = std::move(ralTexts);
    r.Disabled = disabled;
    r.Weight = 2;
    return r;
}

// A teak lacquer, a walnut lacquer of the main supplier, a white enamel, a plum paint that is not
// standard, a base RAL enamel (9016, 7016), a RAL enamel that is no base (9016, 1015), the colour
// typed by hand and a rosewood that is switched off.
std::vector<TWoodColorRow> Catalogue(bool withManual = true)
{
    // The order counts: the full list gives the plain colours in this order, ahead of the sorted
    // RAL texts. "9016 RAL (Белый)" stands in two rows on purpose, to check that lists show it
    // once and that it resolves to 763.
    std::vector<TWoodColorRow> rows = {
        Row(760, "Тик", 1, 0, 0),
        Row(761, "Орех", 1, 1, 1),
        Row(762, "Белая эмаль", 2, 0, 0),
        Row(768, "Слива", 2, 1, 0),
        Row(763, "Эмаль по RAL", 2, 0, 1, 1, {"9016 RAL (Белый)", "7016 RAL (Антрацит)"}),
        Row(767, "Эмаль RAL", 2, 0, 0, 1, {"9016 RAL (Белый)", "1015 RAL"}),
        Row(765, "Палисандр", 1, 0, 0, 0, {}, 1),
    };
    // Without row 764 the model has no colour to attach typed text to, which is the case of the
    // frame with disabled "Руч." boxes.
    if (withManual)
        rows.push_back(Row(764, "MAN", 2, 1, 0));
    return rows;
}

QStringList Texts(const TIdTextList &list)
{
    QStringList texts;
    for (const TIdText &item : list)
        texts << item.Text;
    return texts;
}

QStringList Items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// RAL numbers offered for the overlay; they are separate from the catalogue and come back from the
// model unchanged.
const QStringList Overlays = {"1015", "7016", "9016"};

class SelectColorFrameTest : public ::testing::Test {
protected:
    TfrSelectCol frame{Catalogue(), Overlays, nullptr};
    vh::ui::ScriptedUi ui;
};

} // namespace

// Builds the model without any widget and compares its lists with the catalogue above.
TEST(SelectColModelTest, TheListsOfTheCatalogue)
{
    const TSelectColModel m(Catalogue(), Overlays);
    using F = TSelectColModel;
    // Of the opaque rows only 762 qualifies: 768 and 764 are not standard, 763 and 767 are RAL
    // rows.
    EXPECT_EQ(Texts(m.FilterList(F::OpaqueStd)), QStringList{"Белая эмаль"});
    // 765 is a standard lacquer too but is switched off, so it appears in Disabled() and not here.
    EXPECT_EQ(Texts(m.FilterList(F::LacquerStd)), QStringList{"Тик"});
    EXPECT_EQ(Texts(m.FilterList(F::LacquerMain)), QStringList{"Орех"});
    // Base RAL colours only, each text once, sorted.
    EXPECT_EQ(Texts(m.FilterList(F::OpaqueRal)), (QStringList{"7016 RAL (Антрацит)", "9016 RAL (Белый)"}));
    // The four lists above joined in this order, 1 + 1 + 1 + 2 = 5 entries. The frame tests expect
    // this count of 5 in the non-standard and ageing lists.
    EXPECT_EQ(Texts(m.FilterList(F::All)),
              (QStringList{"Белая эмаль", "Тик", "Орех", "7016 RAL (Антрацит)", "9016 RAL (Белый)"}));
    // Every colour but the typed one, then every RAL text once.
    EXPECT_EQ(Texts(m.FilterList(F::Full)), (QStringList{"Тик", "Орех", "Белая эмаль", "Слива", "1015 RAL",
                                                         "7016 RAL (Антрацит)", "9016 RAL (Белый)"}));
    // These two entries are what the one-colour list holds before a switched-off colour is
    // appended.
    EXPECT_EQ(Texts(m.StandardList()), (QStringList{"Белая эмаль", "Тик"}));
    EXPECT_EQ(m.Disabled(), TIdTextList({{"Палисандр", 765}}));
    EXPECT_EQ(m.ManualColorId(), 764);
    EXPECT_EQ(m.OverlayRal(), Overlays);
    // A RAL entry names the colour it belongs to.
    EXPECT_EQ(m.FilterList(F::Full).back().Id, 763);
    // Entry 4 is "1015 RAL", the first after four plain colours; only row 767 has that text.
    EXPECT_EQ(m.FilterList(F::Full)[4].Id, 767);
}

// A choice turns into a colour set and back.
TEST(SelectColModelTest, ChoicesAndColourSetsRoundTrip)
{
    const TSelectColModel m(Catalogue(), Overlays);
    // The choose function edits a fresh initial state, and the remaining fields are the expected
    // display text, colour string and completeness.
    struct Case {
        const char *name;
        std::function<void(TSelectColState &)> choose;
        QString descr, string;
        bool complete;
    };
    // Sets the index and the text together, as a real pick would. A text missing from the list
    // changes nothing, and the case then fails as incomplete.
    const auto pick = [](TColorComboState &combo, const QString &text) {
        for (int i = 0; i < combo.Items.size(); ++i)
            if (combo.Items[i].Text == text) {
                combo.Selected = i;
                combo.Text = text;
            }
    };
    const Case cases[] = {
        {"none", [](TSelectColState &s) { s.Mode = 0; }, "Без покраски", "", true},
        {"one colour", [&](TSelectColState &s) { pick(s.One, "Тик"); }, "Тик", "Тик@Тик@", true},
        {"nothing picked", [](TSelectColState &) {}, "", "@@", false},
        {"two colours",
         [&](TSelectColState &s) {
             s.Mode = 2;
             pick(s.Two1, "Тик");
             pick(s.Two2, "Белая эмаль");
         },
         "Тик Белая эмаль", "Тик@Белая эмаль@", true},
        {"non-standard, RAL outside and typed inside",
         [&](TSelectColState &s) {
             s.Mode = 3;
             s.NStd.TwoColors = true;
             pick(s.NStd.First, "9016 RAL (Белый)");
             // The second side becomes typed while the first stays a RAL entry. The name is given
             // with blanks around it, and both the description and the colour string are expected
             // without them.
             m.SetManual(s.NStd, true, true);
             s.NStd.Second.Text = "  Морёный дуб ";
             s.NStd.Lacquer2 = true;
         },
         "9016 RAL (Белый) Морёный дуб", "9016 RAL (Белый)@Морёный дуб@", true},
        {"ageing, typed without a name",
         [&](TSelectColState &s) {
             s.Mode = 4;
             // The box is ticked but no name is typed, so the set counts as incomplete.
             m.SetManual(s.Old, false, true);
         },
         "", "@@", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The initial state has to be in the one-colour mode already, because "one colour" and
        // "nothing picked" do not set Mode.
        TSelectColState state = m.InitialState();
        c.choose(state);
        TWoodColors colors;
        QString descr;
        // The outputs are filled even when the answer is false: with nothing picked the string is
        // "@@" and the mode is still stored. Only the mode without painting gives an entirely
        // empty string.
        EXPECT_EQ(m.GetColors(state, colors, descr, nullptr), c.complete);
        EXPECT_EQ(descr, c.descr);
        EXPECT_EQ(colors.Description.text(), c.string);
        EXPECT_EQ(colors.Mode, state.Mode);
        // Shown again in a new selection, the set reads back the same.
        TSelectColState shown = m.InitialState();
        // Incomplete sets go through the same way back. Only the colour sets are compared;
        // descrAgain is there because the call needs it.
        m.SetColors(colors, shown);
        TWoodColors again;
        QString descrAgain;
        m.GetColors(shown, again, descrAgain, nullptr);
        EXPECT_TRUE(TWoodColors::Equals(again, colors));
    }
}

TEST_F(SelectColorFrameTest, ARalEntryStoresItsNumberAndATypedColourItsKind)
{
    frame.rbNStd->click();
    frame.cbNStd1->setCurrentIndex(frame.cbNStd1->findText("9016 RAL (Белый)"));
    TWoodColors colors;
    ASSERT_TRUE(frame.GetColorsChecked(colors));
    // The side's definition keeps the bare number with RAL set to 1, while the set's own
    // description keeps the whole entry text.
    EXPECT_EQ(colors.Outside.Description.text(), "9016");
    EXPECT_EQ(colors.Outside.RAL, 1);
    EXPECT_EQ(colors.Outside.ColorId, 763);
    EXPECT_EQ(colors.Outside.Weight, 2);
    // Mode 3 without "Двухцветная": two equal definitions and the text twice.
    EXPECT_TRUE(TColorDef::Equals(colors.Inside, colors.Outside));
    EXPECT_EQ(colors.TwoColors, 0);
    EXPECT_EQ(colors.Description.text(), "9016 RAL (Белый)@9016 RAL (Белый)@");
    EXPECT_EQ(frame.GetDescr(), "9016 RAL (Белый)");

    // "Руч." makes the list a free-text box with its "Тон.лак"; ticked, the colour is a lacquer.
    frame.cbNStdMan1->click();
    EXPECT_TRUE(frame.cbNStd1->isEditable());
    // The list is emptied and its filter button disabled, since a typed name is not looked up in
    // the catalogue.
    EXPECT_EQ(frame.cbNStd1->count(), 0);
    EXPECT_FALSE(frame.btNStd1->isEnabled());
    EXPECT_TRUE(frame.cbNStdLis1->isVisibleTo(&frame));
    frame.cbNStd1->setEditText("Морёный дуб");
    frame.cbNStdLis1->click();
    ASSERT_TRUE(frame.GetColorsChecked(colors));
    EXPECT_EQ(colors.Outside.ColorId, 764);
    EXPECT_EQ(colors.Outside.Manual, 1);
    // Row 764 itself has type 2; the ticked lacquer box turns it into type 1 in the stored colour.
    EXPECT_EQ(colors.Outside.Type, 1);
    frame.cbNStdMan1->click();
    EXPECT_FALSE(frame.cbNStd1->isEditable());
    // Unticking brings back the five-entry list, so the typed mode leaves no trace.
    EXPECT_EQ(frame.cbNStd1->count(), 5);
    EXPECT_FALSE(frame.cbNStdLis1->isVisibleTo(&frame));
}

TEST_F(SelectColorFrameTest, TheSecondColourShowsOnlyWithTwoColours)
{
    frame.rbOld->click();
    // The page index equals the mode number, 4 for ageing.
    EXPECT_EQ(frame.pgTabs->currentIndex(), 4);
    EXPECT_FALSE(frame.cbOld2->isVisibleTo(&frame));
    frame.cbOldTwo->click();
    EXPECT_EQ(frame.lbOld1->text(), "Наружный цвет");
    for (QWidget *w : std::initializer_list<QWidget *>{frame.lbOld2, frame.cbOld2, frame.btOld2, frame.cbOldMan2})
        EXPECT_TRUE(w->isVisibleTo(&frame)) << w->objectName().toStdString();
    // The lacquer box belongs to a typed colour, so showing the second side is not enough while
    // its "Руч." box is unticked.
    EXPECT_FALSE(frame.cbOldLis2->isVisibleTo(&frame));
    frame.cbOldTwo->click();
    EXPECT_EQ(frame.lbOld1->text(), "Цвет");
    EXPECT_FALSE(frame.cbOld2->isVisibleTo(&frame));
}

TEST_F(SelectColorFrameTest, WithoutATypedColourThereIsNothingToType)
{
    for (QWidget *w : std::initializer_list<QWidget *>{frame.cbNStdMan1, frame.cbNStdMan2, frame.cbOldMan1,
                                                       frame.cbOldMan2, frame.lbNStdMan, frame.lbOldMan})
        EXPECT_TRUE(w->isEnabled());
    // The fixture's own frame has row 764, so the opposite case needs a second frame.
    TfrSelectCol bare(Catalogue(false), Overlays, nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{bare.cbNStdMan1, bare.cbNStdMan2, bare.cbOldMan1, bare.cbOldMan2,
                                                       bare.lbNStdMan, bare.lbOldMan})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// A colour switched off that was saved earlier still shows, behind the list, and is selected.
TEST_F(SelectColorFrameTest, ADisabledSavedColourIsAppendedAndSelected)
{
    // Counts the notifications, to show that loading a set reports once and not for each widget it
    // touches.
    int changes = 0;
    frame.FOnColorsChanged = [&changes] { ++changes; };
    TWoodColors saved;
    saved.Mode = 1;
    saved.Inside.ColorId = 765;
    saved.Outside.ColorId = 765;
    frame.SetColors(saved);
    EXPECT_TRUE(frame.rbOne->isChecked());
    // The standard list has two entries; 765 is added as a third because the saved set uses it.
    EXPECT_EQ(Items(frame.cbOne), (QStringList{"Белая эмаль", "Тик", "Палисандр"}));
    EXPECT_EQ(frame.cbOne->currentText(), "Палисандр");
    EXPECT_EQ(changes, 1);

    saved.Mode = 4;
    saved.Outside.ColorId = 765;
    frame.SetColors(saved);
    EXPECT_EQ(frame.pgTabs->currentIndex(), 4);
    // Five entries of the joined list plus the switched-off 765.
    EXPECT_EQ(frame.cbOld1->count(), 6);
    EXPECT_EQ(frame.cbOld1->currentText(), "Палисандр");
    // A RAL colour is found by its number, one missing from every list selects nothing.
    saved.Outside.ColorId = 767;
    // With RAL set the entry is looked up by the description. "1015 RAL" belongs to a row that is
    // no base, so it is missing from the short list and the frame switches to the full one with 7
    // entries.
    saved.Outside.RAL = 1;
    saved.Outside.SetDescription("1015");
    frame.SetColors(saved);
    EXPECT_EQ(frame.cbOld1->currentText(), "1015 RAL");
    EXPECT_EQ(frame.cbOld1->count(), 7); // the full list
    saved.Outside.SetDescription("0");
    frame.SetColors(saved);
    EXPECT_EQ(frame.cbOld1->currentIndex(), -1);
    // The count is back at 5: neither the full list nor an entry appended earlier survives the
    // next SetColors.
    EXPECT_EQ(frame.cbOld1->count(), 5);
}

TEST_F(SelectColorFrameTest, TheFullListIsLoadedOnlyWhenConfirmed)
{
    frame.rbNStd->click();
    // The click on the second button decides which list N1Click fills afterwards; the menu it
    // opens is hidden because the test calls the handler directly.
    frame.btNStd2->click();
    frame.mnFilter->hide();
    // The refusal has to be queued before N1Click asks. The list then stays at its 5 entries.
    ui.answer(vh::ui::IdNo);
    frame.N1Click(TSelectColModel::Full);
    EXPECT_EQ(frame.cbNStd2->count(), 5);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Вы хотите загрузить полный список цветов.\n"));
    EXPECT_EQ(ui.messages()[0].buttons(), vh::ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning);
    ui.answer(vh::ui::IdYes);
    frame.N1Click(TSelectColModel::Full);
    EXPECT_EQ(frame.cbNStd2->count(), 7);
    EXPECT_EQ(frame.cbNStd1->count(), 5); // the other list stays
    // A short filter needs no confirmation, so no answer is queued here. The new list starts with
    // nothing selected.
    frame.N1Click(TSelectColModel::LacquerMain);
    EXPECT_EQ(Items(frame.cbNStd2), QStringList{"Орех"});
    EXPECT_EQ(frame.cbNStd2->currentIndex(), -1);
}

TEST_F(SelectColorFrameTest, TheOverlayIsChosenByTheNumberBeforeTheFirstAt)
{
    // "@@" stands for no overlay, both when read and when passed to SelectOverlay.
    EXPECT_EQ(frame.GetOverlayText(), "@@");
    frame.SelectOverlay("1015");
    EXPECT_EQ(frame.GetOverlayText(), "1015");
    frame.SelectOverlay("9016@@");
    EXPECT_EQ(frame.GetOverlayText(), "9016");
    frame.SelectOverlay("@@");
    EXPECT_EQ(frame.cbWank->currentIndex(), -1);
    // A number that is not among the overlays clears the choice instead of keeping the previous
    // one.
    frame.SelectOverlay("4242");
    EXPECT_EQ(frame.GetOverlayText(), "@@");
    frame.ShowOverlays(false);
    EXPECT_FALSE(frame.lWank->isVisibleTo(&frame));
    EXPECT_FALSE(frame.cbWank->isVisibleTo(&frame));
}

// The wood page shows its colours and overlay in the embedded frame over the demo catalogue.
TEST_F(ProfFrameTest, TheWoodPageChoosesColoursInItsEmbeddedFrame)
{
    // The page creates its own picker inside SelCol, so the test finds it as a child and looks at
    // its widgets directly.
    TSetWoodProfFrame page(woodLinks());
    TfrSelectCol *picker = page.SelCol->findChild<TfrSelectCol *>();
    ASSERT_NE(picker, nullptr);
    TWoodColors colors;
    colors.Mode = 2;
    colors.TwoColors = 1;
    colors.Outside.ColorId = 760;
    colors.Inside.ColorId = 762;
    // The set and the overlay text pass through the page into the picker; the overlay flag is
    // given along with the text. "9016@@" is read back as "9016".
    page.Setup(2, 0, 0, 0, 0, 0, 0, record(), QString(), 0, &colors,
               TSetWoodProfFrame::WoodMaterialFlag | TSetWoodProfFrame::OverlaysShownFlag, "9016@@");
    EXPECT_TRUE(picker->rbTwo->isChecked());
    EXPECT_EQ(picker->cbTwo1->currentText(), "Тик");
    EXPECT_EQ(page.GetPaintColors(), "Тик@Белая эмаль@");
    EXPECT_EQ(page.GetPaintDescr(), "Тик Белая эмаль");
    EXPECT_EQ(page.GetOverlayText(), "9016");
    TWoodColors read;
    page.GetWoodColors(read);
    ASSERT_TRUE(read.Inside.Entries); // the cost lists come with the colours
    EXPECT_EQ(read.Inside.Entries->size(), 2u);
    // A change of colour in the frame is a change of the page.
    const size_t before = changes.size();
    // The count is compared with the one taken just before, because Setup may have reported
    // changes already.
    picker->rbOne->click();
    EXPECT_GT(changes.size(), before);
}
