// The vent valve dialog over the demo's valves and its measures.
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/ui/dialogs/VKDlgForm.h"
#include "designer/ui/dialogs/VentValveRules.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

QStringList SortedItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    items.sort();
    return items;
}

const QString TooLong = QStringLiteral("Такой вентиляционный клапан не может быть размещен. Его длина слишком велика. "
                                       "Она должна быть не больше длины ");

} // namespace

TEST(VentValveRules, ClearanceRangeAndLengthLimit)
{
    const QChar sep = vh::text::decimalSeparator();
    EXPECT_DOUBLE_EQ(VentValveDelta(QString()), 200) << "no parameter";
    EXPECT_DOUBLE_EQ(VentValveDelta(QStringLiteral("150") + sep + QStringLiteral("5")), 150.5);
    EXPECT_DOUBLE_EQ(VentValveDelta(QStringLiteral("много")), 200);

    const TValveOffsetRange range = ValveOffsetRange(400, 200, 1000);
    EXPECT_EQ(range.Min, 300);
    EXPECT_EQ(range.Max, 499);

    const struct {
        const char *name;
        int32_t span;
        double delta;
        double length;
        std::optional<QString> refusal;
    } cases[] = {
        {"exactly the limit", 1000, 200, 800, std::nullopt},
        {"half a millimetre over", 1000, 200, 800.5, TooLong + QStringLiteral("800 мм")},
        {"a fractional clearance", 1000, 150.5, 900, TooLong + QStringLiteral("849") + sep + QStringLiteral("5 мм")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValveLengthRefusal(c.span, c.delta, c.length), c.refusal);
    }
}

// The valve's start from the start of its span for a centre placed from either end: 0 only for
// a centred valve, never below 1 otherwise.
TEST(VentValveRules, StartOffset)
{
    const struct {
        const char *name;
        TValveAlign align;
        int32_t offset;
        double length;
        int32_t d;
    } cases[] = {
        {"centred", TValveAlign::Centre, 300, 400, 0},
        {"from the start", TValveAlign::FromStart, 300, 400, 100},
        {"from the start, a half cut off", TValveAlign::FromStart, 300, 401, 99},
        {"from the start at the edge", TValveAlign::FromStart, 200, 400, 1},
        {"from the end", TValveAlign::FromEnd, 300, 400, 500},
        {"from the end at the edge", TValveAlign::FromEnd, 800, 400, 1},
        {"from the end beyond the edge", TValveAlign::FromEnd, 900, 400, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValveStartOffset(c.align, c.offset, c.length, 1000), c.d);
    }
}

namespace {

// The demo's valves: 930 horizontal (400 mm, white, frames and sashes), 931 vertical (350 mm,
// white), 932 horizontal for sashes only (300 mm, golden oak); frame profile 2, sash profile 3
// and a bead (7) that carries none. VENT_DELTA is 200.
class VentValveDialogTest : public vh::test::FurDMFixture {
protected:
    TVKDlgForm &open(bool horizontal, int32_t barProfId, int32_t span, bool onSash)
    {
        TFurDM &fur = furDM ? *furDM : createFurDM();
        form = std::make_unique<TVKDlgForm>(*base, fur, base->Tr1, nullptr, horizontal, barProfId, span, onSash);
        return *form;
    }
    void TearDown() override
    {
        form.reset();
        FurDMFixture::TearDown();
    }
    std::unique_ptr<TVKDlgForm> form;
};

} // namespace

// Only valves linked to the bar's profile, of its orientation (no VEVA_HORIZONTAL counts as
// vertical) and allowed where the bar is (no VEVA_PLACE counts as anywhere) are offered.
TEST_F(VentValveDialogTest, OffersTheValvesThatFitTheBar)
{
    const struct {
        const char *name;
        bool horizontal;
        int32_t barProfId;
        bool onSash;
        QStringList colors;
        QStringList firstProfiles;
    } cases[] = {
        {"frame, horizontal", true, 2, false, {"Белый"}, {"Клапан приточный 400"}},
        {"frame, vertical", false, 2, false, {"Белый"}, {"Клапан приточный вертикальный 350"}},
        {"sash, horizontal", true, 3, true, {"Белый", "Золотой дуб/белый"}, {"Клапан приточный 400"}},
        {"sash, vertical", false, 3, true, {}, {}},
        {"a bar without valves", true, 7, false, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVKDlgForm &f = open(c.horizontal, c.barProfId, 1000, c.onSash);
        EXPECT_EQ(SortedItems(f.ColorCBX), c.colors);
        EXPECT_EQ(f.ColorCBX->currentIndex(), c.colors.isEmpty() ? -1 : 0);
        if (!c.colors.isEmpty()) {
            EXPECT_EQ(f.ColorIds[f.ColorCBX->currentIndex()], 1) << "white comes first";
        }
        EXPECT_EQ(SortedItems(f.ProfileCBX), c.firstProfiles);
        EXPECT_EQ(f.LeftRG->title(), c.onSash ? "Выранивание относительно створки" : "Выранивание относительно рамы");
    }
}

// The offset's range from the valve's length and the clearance, shown in the captions; "В
// центре" disables the offset and sets it back to its minimum.
TEST_F(VentValveDialogTest, OffsetRangeAndAlignment)
{
    TVKDlgForm &f = open(true, 2, 1000, false);
    EXPECT_DOUBLE_EQ(f.VentDelta, 200);
    EXPECT_EQ(f.LeftSE->minimum(), 300);
    EXPECT_EQ(f.LeftSE->maximum(), 499);
    EXPECT_EQ(f.LeftItems->button(1)->text(), "Отступить слева на (диапазон 300 - 499 мм)");
    EXPECT_EQ(f.LeftItems->button(2)->text(), "Отступить справа на (диапазон 300 - 499 мм)");
    EXPECT_EQ(f.Align(), TValveAlign::Centre);
    EXPECT_FALSE(f.LeftSE->isEnabled());

    f.LeftItems->button(2)->click();
    EXPECT_TRUE(f.LeftSE->isEnabled());
    f.LeftSE->setValue(400);
    f.LeftItems->button(0)->click();
    EXPECT_FALSE(f.LeftSE->isEnabled());
    EXPECT_EQ(f.LeftSE->value(), 300);

    TVKDlgForm &vertical = open(false, 2, 800, false);
    EXPECT_EQ(vertical.LeftItems->button(1)->text(), "Отступить сверху на (диапазон 275 - 399 мм)");
    EXPECT_EQ(vertical.LeftItems->button(2)->text(), "Отступить снизу на (диапазон 275 - 399 мм)");
}

// OK reads the chosen valve and closes; a span too short for it, no colour or no element keep
// the dialog open with the message.
TEST_F(VentValveDialogTest, OkChecksTheChoice)
{
    vh::ui::ScriptedUi ui;
    TVKDlgForm &fits = open(true, 2, 1000, false);
    fits.SetAlign(TValveAlign::FromStart);
    fits.LeftSE->setValue(350);
    fits.OKButton->click();
    EXPECT_EQ(fits.result(), vh::ui::mrOk);
    EXPECT_EQ(fits.ProfileId, 930);
    EXPECT_DOUBLE_EQ(fits.GetValveLength(), 400);
    EXPECT_EQ(fits.GetValveWidth(), 20);
    EXPECT_DOUBLE_EQ(fits.GetCostProd(), 525);
    EXPECT_DOUBLE_EQ(fits.GetCostZkup(), 350);
    EXPECT_EQ(fits.GetOffset(), 150);

    const struct {
        const char *name;
        int32_t barProfId;
        int32_t span;
        QString message;
    } refusals[] = {
        {"span of 550 for a 400 mm valve", 2, 550, TooLong + QStringLiteral("350 мм")},
        {"no valve for the bar", 7, 1000, QStringLiteral("Необходимо выбрать цвет")},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        TVKDlgForm &f = open(true, c.barProfId, c.span, false);
        ui.answer(vh::ui::IdOk);
        f.OKButton->click();
        EXPECT_NE(f.result(), vh::ui::mrOk);
        EXPECT_EQ(ui.messages().back().text, c.message);
    }
    TVKDlgForm &noProfile = open(true, 2, 1000, false);
    noProfile.ProfileCBX->setCurrentIndex(-1);
    ui.answer(vh::ui::IdOk);
    noProfile.OKButton->click();
    EXPECT_EQ(ui.messages().back().text, "Необходимо выбрать элемент");
}

// Without VENT_DELTA the clearance is 200: a span of 600 takes the 400 mm valve, one of 599
// refuses it naming 399.
TEST_F(VentValveDialogTest, ClearanceWithoutTheParameter)
{
    prepare({"delete from params where par_name = 'VENT_DELTA'"});
    vh::ui::ScriptedUi ui;
    for (const int32_t span : {600, 599}) {
        SCOPED_TRACE(span);
        TVKDlgForm &f = open(true, 2, span, false);
        EXPECT_DOUBLE_EQ(f.VentDelta, 200);
        if (span == 599)
            ui.answer(vh::ui::IdOk);
        f.OKButton->click();
        EXPECT_EQ(f.result() == vh::ui::mrOk, span == 600);
    }
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, TooLong + QStringLiteral("399 мм"));
}

// An edit starts from the valve's colour and profile and keeps the place the caller set; a
// profile no longer offered leaves the first colour and its first profile.
TEST_F(VentValveDialogTest, EditingPresetsTheValve)
{
    TVKDlgForm &f = open(true, 3, 1000, true);
    f.ProfileId = 932;
    f.SetAlign(TValveAlign::FromEnd);
    f.LeftSE->setValue(420);
    f.FormShow();
    EXPECT_EQ(f.windowTitle(), "Редактирование вентиляционного клапана [1000]");
    EXPECT_EQ(f.ColorCBX->currentText(), "Золотой дуб/белый");
    EXPECT_EQ(f.ProfileCBX->currentText(), "Клапан створочный 300");
    EXPECT_EQ(f.Align(), TValveAlign::FromEnd);
    EXPECT_EQ(f.LeftSE->value(), 420);
    EXPECT_TRUE(f.LeftSE->isEnabled());

    TVKDlgForm &gone = open(true, 2, 1000, false);
    gone.ProfileId = 932;
    gone.FormShow();
    EXPECT_EQ(gone.ColorCBX->currentText(), "Белый");
    EXPECT_EQ(gone.ProfileCBX->currentText(), "Клапан приточный 400");

    TVKDlgForm &added = open(true, 2, 900, false);
    added.FormShow();
    EXPECT_EQ(added.windowTitle(), "Добавление вентиляционного клапана [900]");
}
