// The unprojected profile element dialog over the demo database: PVC system 1 (frame profile 1
// "Рама 70") and wooden system 2 (frame 604 "Рама 68", blank profile 611 128 mm wide).
#include "designer/core/SystemParams.h"
#include "designer/data/ColorDM.h"
#include "designer/data/OVBaseCaches.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/unproj/UnprojImp.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

namespace {

constexpr int32_t Pvc = 1, Wood = 2;

// A window block frame element with square ends. PosType is left unset, so the tests can see which
// position the dialog picks by itself.
TUnprojImpostDescr NewElement()
{
    TUnprojImpostDescr descr;
    descr.Ang1 = descr.Ang2 = 90;
    descr.PType = 3;
    descr.ConstrTp = 1;
    return descr;
}

// Returns the entries in display order, so that a whole list can be compared at once.
QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Owns the modules behind the dialog and opens it on request. Each test lets its form go out of
// scope before TearDown, which matters because the form is given references to these modules.
class UnprojImpDialogTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        // This is the length that the eL cases are measured against: 7000 brings up a question and
        // 5999,5 does not.
        prepare({"update PROFILE set ZAGLEN = 6000 where ID = 1"});
        createFurDM();
        colorDM = std::make_unique<TColorDM>();
        colorDM->BindReferenceData(*base);
        base->SetDataModules({furDM.get(), colorDM.get()});
        woodDM = std::make_unique<TWoodDM>();
        woodDM->BindReferenceData(base.get());
        woodDM->Caches = &woodCaches;
        profHash = NewProfHash();
        // The global only borrows the object that profHash owns, so TearDown clears the global
        // before releasing it.
        ProfHash = profHash.get();
        // After the modules have read the database's parameters.
        frzDepth1.emplace(W_FRZDPT1, 5);
        frzDepth3.emplace(W_FRZDPT3, 4);
        arcFrez.emplace(WARC_FREZ, 0);
        arcShtp.emplace(WARC_SHTP, 0);
        arcTech.emplace(WARC_TECH, 0);
    }
    void TearDown() override
    {
        // The round trip test ends with a dot as the separator, and other tests expect a comma.
        vh::text::setDecimalSeparator(u',');
        woodDM.reset();
        colorDM.reset();
        ProfHash = nullptr;
        profHash.reset();
        FurDMFixture::TearDown();
    }
    // Opens the dialog with show(), not modally, so the test keeps control. Activating the window
    // and running the event loop lets focus really move, which the focus checks depend on. The
    // caller owns the form.
    std::unique_ptr<TfmUnprojImp> dialog(int32_t profSys, const TUnprojImpostDescr &descr = NewElement())
    {
        auto form = std::make_unique<TfmUnprojImp>(nullptr, descr, 0, profSys, TUnprojImpLinks{*base, *woodDM, *furDM});
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return form;
    }
    // Qt emits activated only for a choice made by the user, and setCurrentIndex does not count as
    // one, so the signal is sent by hand.
    static void Pick(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Declared before woodDM, which keeps a pointer to it, so the caches outlive the module.
    TWoodCaches woodCaches;
    std::unique_ptr<TWoodDM> woodDM;
    std::unique_ptr<TColorDM> colorDM;
    std::unique_ptr<TProfHash> profHash;
    // Optional because the values have to be set late in SetUp, not when the fixture is
    // constructed. The 5 and the 4 return in the wooden test as 2 * 5 off the length and 2 * 4 on
    // the width.
    std::optional<ParamScope<double>> frzDepth1, frzDepth3, arcFrez, arcShtp, arcTech;
};

} // namespace

// Applying an untouched new element must store what the lists show, not the unset values it came
// with.
TEST_F(UnprojImpDialogTest, NewElementShowsTheFrameTopAndAppliesItsDefaults)
{
    auto form = dialog(Pvc);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Непроектируемый профильный элемент"));
    EXPECT_EQ(form->lbProf->text(), QStringLiteral("Варнхольт Классик 70"));
    EXPECT_TRUE(form->pnWood->isHidden());
    EXPECT_FALSE(form->pnPVX->isHidden());
    EXPECT_EQ(form->cbPType->currentText(), QStringLiteral("Рама"));
    EXPECT_EQ(Items(form->cbPosType), QStringList({"Верх", "Низ", "Справа", "Слева"}));
    EXPECT_EQ(form->cbPosType->currentText(), QStringLiteral("Верх"));
    ASSERT_GT(form->cbProf->count(), 0);
    EXPECT_EQ(form->cbProf->currentIndex(), 0);
    EXPECT_EQ(form->cbProf->currentData().toInt(), 1);
    EXPECT_EQ(form->eL->text(), QStringLiteral("0"));
    EXPECT_EQ(form->eAng1->text(), QStringLiteral("90"));
    EXPECT_EQ(form->eAng2->text(), QStringLiteral("90"));
    EXPECT_EQ(form->cbConstrTp->currentText(), QStringLiteral("Оконный блок"));
    for (TRAL_REN_Fram *picker : {form->OutColor, form->InColor, form->FalcKras})
        EXPECT_TRUE(picker->isHidden());

    form->btApply->click();
    ASSERT_EQ(form->result(), vh::ui::mrOk);
    const TUnprojImpostDescr d = form->GetDescr();
    // The element came without a position. The list fell on its first entry, "Верх", and that
    // entry is stored as 8.
    EXPECT_EQ(d.PosType, 8);
    EXPECT_EQ(d.PType, 3);
    EXPECT_EQ(d.ConstrTp, 1);
    // The three codes, for outside, inside and rebate, are joined by two separators that stay even
    // when every code is empty.
    EXPECT_EQ(d.Kras, QStringLiteral("@@"));
    EXPECT_EQ(d.ProfId, 1);
    EXPECT_EQ(d.ProfText, form->cbProf->itemText(0));
    EXPECT_EQ(d.Mat, 'P');
}

TEST_F(UnprojImpDialogTest, PurposeAndPlaceGiveTheirTypes)
{
    // purpose and position are list indexes, pType and posType the stored codes. A position of -1
    // leaves the list at the entry it falls on after the purpose is picked.
    struct Case {
        int purpose, position;
        QStringList positions;
        uint8_t pType, posType;
    } cases[] = {
        {2, -1, {"Вертикальный", "Горизонтальный"}, 0, 16}, // the impost's default
        {2, 1, {"Вертикальный", "Горизонтальный"}, 0, 32},
        {1, 1, {"Верх", "Низ", "Справа", "Слева"}, 1, 4},
        {0, 3, {"Верх", "Низ", "Справа", "Слева"}, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.purpose * 10 + c.position);
        TUnprojImpostDescr element = NewElement();
        // Starts at "Низ", the second entry, so that a return to the first one after picking a
        // purpose can be seen.
        element.PosType = 4;
        auto form = dialog(Pvc, element);
        EXPECT_EQ(form->cbPosType->currentText(), QStringLiteral("Низ"));
        // The last case picks the purpose already shown. The index does not change there, yet the
        // activated signal still sets the position list back from "Низ" to "Верх".
        Pick(form->cbPType, c.purpose);
        EXPECT_EQ(Items(form->cbPosType), c.positions);
        EXPECT_EQ(form->cbPosType->currentIndex(), 0);
        if (c.position >= 0)
            form->cbPosType->setCurrentIndex(c.position);
        form->btApply->click();
        ASSERT_EQ(form->result(), vh::ui::mrOk);
        EXPECT_EQ(form->GetDescr().PType, c.pType);
        EXPECT_EQ(form->GetDescr().PosType, c.posType);
    }
}

// The numbers describe one arc: with radius 500 and chord 800 the height is 500 - sqrt(500² -
// 400²) = 200. Any two of them give the third.
TEST_F(UnprojImpDialogTest, ArcEditsCompleteEachOtherOnlyWhenTyped)
{
    struct Case {
        const char *name;
        const char *r, *h, *chord; // typed in the order height, chord, radius, except the changed one last
        // Member pointers let the table name a field before a form exists, since each case opens
        // its own.
        QLineEdit *TfmUnprojImp::*changed;
        QLineEdit *TfmUnprojImp::*filled;
        const char *expected;
    } cases[] = {
        {"radius fills the height", "500", "0", "800", &TfmUnprojImp::eR, &TfmUnprojImp::eH, "200"},
        {"chord fills the radius", "0", "200", "800", &TfmUnprojImp::eHord, &TfmUnprojImp::eR, "500"},
        {"radius fills the chord", "500", "200", "0", &TfmUnprojImp::eR, &TfmUnprojImp::eHord, "800"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = dialog(Pvc);
        // The changed field is typed last. Until then at most one value is above zero, so nothing
        // can be completed too early and the last edit alone has to fill the empty field.
        const std::pair<QLineEdit * TfmUnprojImp::*, const char *> typed[] = {
            {&TfmUnprojImp::eH, c.h}, {&TfmUnprojImp::eHord, c.chord}, {&TfmUnprojImp::eR, c.r}};
        for (const auto &[edit, text] : typed)
            if (edit != c.changed)
                ((*form).*edit)->setText(QString::fromUtf8(text));
        ((*form).*(c.changed))->setText(QString::fromUtf8(c.changed == &TfmUnprojImp::eR ? c.r : c.chord));
        EXPECT_EQ(((*form).*(c.filled))->text(), QString::fromUtf8(c.expected));
    }

    // Showing an element fills nothing in.
    TUnprojImpostDescr element = NewElement();
    // Typed by hand, this pair would give a height of 200. Loading it must leave the stored 0, or
    // opening an element would alter it.
    element.R = 500;
    element.Hord = 800;
    auto form = dialog(Pvc, element);
    EXPECT_EQ(form->eH->text(), QStringLiteral("0"));
}

TEST_F(UnprojImpDialogTest, PaintingCodesTickTheirBoxes)
{
    // The codes stand for outside, inside and rebate in that order. A row's picker shows when one
    // of its boxes is ticked. The code "12" ticks neither, so it is dropped on applying and "12@@"
    // comes back as "@@".
    struct Case {
        const char *kras;
        bool outPaint, outLamin, outShown, inPaint, inLamin, rebate;
        const char *applied;
    } cases[] = {
        {"9016@@", true, false, true, false, false, false, "9016@@"},
        {"R20171@RAL@1015", false, true, true, true, false, true, "R20171@RAL@1015"},
        {"12@@", false, false, false, false, false, false, "@@"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kras);
        TUnprojImpostDescr element = NewElement();
        element.Kras = QString::fromUtf8(c.kras);
        auto form = dialog(Pvc, element);
        EXPECT_EQ(form->ChOutKras->isChecked(), c.outPaint);
        EXPECT_EQ(form->ChOutLamin->isChecked(), c.outLamin);
        EXPECT_EQ(form->OutColor->isHidden(), !c.outShown);
        EXPECT_EQ(form->ChInKras->isChecked(), c.inPaint);
        EXPECT_EQ(form->ChInLamin->isChecked(), c.inLamin);
        EXPECT_EQ(form->ChFalc->isChecked(), c.rebate);
        EXPECT_EQ(form->FalcKras->isHidden(), !c.rebate);
        form->btApply->click();
        ASSERT_EQ(form->result(), vh::ui::mrOk);
        EXPECT_EQ(form->GetDescr().Kras, QString::fromUtf8(c.applied));
    }

    // Unticking the only box of a row drops its code; ticking the other keeps the row.
    TUnprojImpostDescr element = NewElement();
    element.Kras = QStringLiteral("9016@9016@");
    auto form = dialog(Pvc, element);
    // With paint unticked the outer row has no box left, so its picker hides and its code is left
    // out.
    form->ChOutKras->setChecked(false);
    EXPECT_TRUE(form->OutColor->isHidden());
    // The two boxes of a row exclude each other: ticking laminate unticks paint, and the picker
    // stays in view because the row is still in use.
    form->ChInLamin->setChecked(true);
    EXPECT_FALSE(form->ChInKras->isChecked());
    EXPECT_FALSE(form->InColor->isHidden());
    form->btApply->click();
    // A leading separator means that the outer code is empty. What the inner row holds after the
    // switch is left open.
    EXPECT_TRUE(form->GetDescr().Kras.startsWith(QStringLiteral("@")));
}

TEST_F(UnprojImpDialogTest, OutOfRangeAnglesAndLengthsAskWhenLeftTowardsApply)
{
    // The angle limits belong to the questioned range: 20 and 160 ask, 21 and 159 pass in silence.
    struct Case {
        QLineEdit *TfmUnprojImp::*edit;
        const char *text;
        bool asks;
        const char *question;
    } cases[] = {
        {&TfmUnprojImp::eAng1, "170", true, "Вы действительно хотите установить угол = 170 грд"},
        {&TfmUnprojImp::eAng2, "15", true, "Вы действительно хотите установить угол = 15 грд"},
        {&TfmUnprojImp::eAng1, "160", true, "Вы действительно хотите установить угол = 160 грд"},
        {&TfmUnprojImp::eAng2, "20", true, "Вы действительно хотите установить угол = 20 грд"},
        {&TfmUnprojImp::eAng1, "21", false, ""},
        {&TfmUnprojImp::eAng2, "159", false, ""},
        {&TfmUnprojImp::eL, "7000", true, "Вы действительно хотите установить длину элемента = 7000 мм"},
        {&TfmUnprojImp::eL, "5999,5", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Every text is tried twice. Leaving the field for Cancel must ask nothing, even for an
        // angle of 170, while leaving it for Apply asks.
        for (bool towardsApply : {false, true}) {
            auto form = dialog(Pvc);
            QLineEdit *edit = (*form).*(c.edit);
            // The question depends on the field losing focus, so the test first makes sure that it
            // has it.
            edit->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), edit);
            edit->setText(QString::fromUtf8(c.text));
            const bool asked = towardsApply && c.asks;
            // The answer is queued only where a question is due, and the message count below shows
            // whether one came.
            vh::ui::ScriptedUi ui;
            if (asked)
                ui.answer(vh::ui::IdNo);
            if (towardsApply) {
                form->btApply->click();
            } else {
                // Moves the focus without pressing Cancel, so only the leaving of the field is
                // exercised.
                form->btCancel->setFocus();
                QApplication::processEvents();
            }
            ASSERT_EQ(ui.messages().size(), asked ? 1 : 0) << towardsApply;
            if (asked) {
                EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8(c.question));
                EXPECT_EQ(ui.messages()[0].buttons(), vh::ui::Buttons::YesNo);
                // After a No the focus is back in the field and the dialog has not been accepted,
                // so the value can be corrected.
                EXPECT_EQ(QApplication::focusWidget(), edit);
                EXPECT_NE(form->result(), vh::ui::mrOk);
            } else if (towardsApply) {
                EXPECT_EQ(form->result(), vh::ui::mrOk);
            }
        }
    }
}

// The text must be written with the current separator and read back whole. Reading that stopped at
// the separator would turn 12.5 into 12 and 89.75 into 89.
TEST_F(UnprojImpDialogTest, EditNumbersSurviveARoundTripWithEitherSeparator)
{
    for (char16_t separator : {u',', u'.'}) {
        vh::text::setDecimalSeparator(separator);
        TUnprojImpostDescr element = NewElement();
        element.L = 12.5;
        element.Ang1 = 89.75;
        auto form = dialog(Pvc, element);
        EXPECT_EQ(form->eL->text(), QStringLiteral("12") + QChar(separator) + QStringLiteral("5"));
        form->btApply->click();
        ASSERT_EQ(form->result(), vh::ui::mrOk);
        EXPECT_DOUBLE_EQ(form->GetDescr().L, 12.5);
        EXPECT_DOUBLE_EQ(form->GetDescr().Ang1, 89.75);
    }
}

TEST_F(UnprojImpDialogTest, WoodenElementStoresItsMillingsAndSquareEnds)
{
    TUnprojImpostDescr element = NewElement();
    element.L = 1000;
    element.W = 68;
    // The third entry is the first end milling, so its tool 7 and depth 20 appear in lbFrezTorz1
    // and lbDepth1. No fourth entry is given, and applying has to add it.
    element.Millings = {TMillingEntry{}, TMillingEntry{}, TMillingEntry{.FrezId = 7, .Depth = 20}};
    auto form = dialog(Wood, element);
    EXPECT_FALSE(form->pnWood->isHidden());
    EXPECT_TRUE(form->pnPVX->isHidden());
    const auto *picture = form->pnWood->findChild<QLabel *>(QStringLiteral("imgWood"));
    ASSERT_TRUE(picture) << "the explanatory picture of the element";
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(form->eW->text(), QStringLiteral("68"));
    EXPECT_EQ(form->lbDepth1->text(), QStringLiteral("Глубина, мм = 20"));
    EXPECT_EQ(form->lbFrezTorz1->text(), woodDM->GetFrezDescr(7));
    ASSERT_GT(form->cbWdProd1->count(), 0);
    form->btApply->click();
    ASSERT_EQ(form->result(), vh::ui::mrOk);
    const TUnprojImpostDescr d = form->GetDescr();
    EXPECT_EQ(d.Mat, 'W');
    EXPECT_DOUBLE_EQ(d.WFull, 68 + 2 * 4);
    // Applying always gives four entries here: two of Tp 1 followed by two of Tp 2, one for each
    // end.
    ASSERT_EQ(d.Millings.size(), 4);
    // The first entry came in empty, so the tool list stands on its first item and that item is
    // stored.
    EXPECT_EQ(d.Millings[0].FrezId, form->cbWdProd1->itemData(0).toInt());
    EXPECT_EQ(d.Millings[0].Tp, 1);
    EXPECT_EQ(d.Millings[1].Tp, 1);
    // The second entry gets its Tp but no depth, angle or length.
    EXPECT_EQ(d.Millings[1].Depth + d.Millings[1].Angle + d.Millings[1].Prizim, 0);
    EXPECT_EQ(d.Millings[2].Tp, 2);
    EXPECT_EQ(d.Millings[2].Angle, 0);
    // A square end has angle 0 and stores a length: 1000 - 10 - 20 = 970 with the milling depth of
    // 20, and 990 at the other end, which has none.
    EXPECT_DOUBLE_EQ(d.Millings[2].Prizim, 1000 - 2 * 5 - 20);
    EXPECT_EQ(d.Millings[3].Tp, 2);
    EXPECT_DOUBLE_EQ(d.Millings[3].Prizim, 1000 - 2 * 5);
}

TEST_F(UnprojImpDialogTest, ArchedElementsCheckTheirBlanks)
{
    // R 1000, H 200, chord 1200: 73.74° of arc. A 68 mm ring on 128 mm boards: one board covers
    // twice the angle whose cosine is 872/932.
    const double boardAngle = 2 * std::acos(872.0 / 932);
    // boardAngle is about 41.3°, so the 73.74° arc needs two boards. A ring of 130 has an inner
    // radius of 870, less than the 872 that a 128 mm board reaches, and no layout exists.
    struct Case {
        const char *name;
        int32_t sys;
        double r, w;
        bool closes;
        int32_t count;
    } cases[] = {
        {"wood with a layout", Wood, 1000, 68, true, 2},
        {"wood ring wider than the board", Wood, 1000, 130, false, 7},
        {"PVC never checks but zeroes", Pvc, 1000, 68, true, 0},
        {"straight keeps the blanks", Wood, 0, 130, true, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TUnprojImpostDescr element = NewElement();
        element.L = 1300;
        element.R = c.r;
        element.H = 200;
        element.Hord = 1200;
        element.W = c.w;
        // Seven is neither the computed 2 nor the cleared 0, so the count shows whether the blanks
        // were worked out, zeroed or left alone.
        element.ArcZagCount = 7;
        auto form = dialog(c.sys, element);
        vh::ui::ScriptedUi ui;
        if (!c.closes)
            ui.answer(vh::ui::IdOk);
        form->btApply->click();
        EXPECT_EQ(form->result() == vh::ui::mrOk, c.closes);
        EXPECT_EQ(ui.messages().size(), c.closes ? 0 : 1);
        if (!c.closes) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Не корректные параметры арки!"));
        }
        // Read after a refusal too: the old count of 7 must survive when the arch is rejected.
        const TUnprojImpostDescr d = form->GetDescr();
        EXPECT_EQ(d.ArcZagCount, c.count);
        // Only the case with a layout has blank sizes to compare.
        if (c.count == 2) {
            EXPECT_NEAR(d.ArcZagAngle, boardAngle * 180 / std::numbers::pi, 1e-6);
            // The board's outer edge touches the arc of radius 1000, so its length is twice the
            // tangent of the half angle, about 754.6, plus 10, which makes about 764.6 mm.
            EXPECT_NEAR(d.ArcZagLen, 2 * 1000 * std::tan(boardAngle / 2) + 10, 1e-6);
            EXPECT_EQ(d.ArcZagProf, 611);
        }
    }
}

// At 0 and 180 the sine of the angle is zero, and the slanted end lengths in UnprojImpRulesTest
// divide by that sine. The refusal is the only message, and the focus ends on the wrong angle.
TEST_F(UnprojImpDialogTest, WoodenEndsRefuseFlatAngles)
{
    for (const char *angle : {"0", "180", "-5"}) {
        SCOPED_TRACE(angle);
        auto form = dialog(Wood);
        form->eAng2->setText(QString::fromUtf8(angle));
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        form->btApply->click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Угол торца должен быть больше 0 и меньше 180 грд"));
        EXPECT_NE(form->result(), vh::ui::mrOk);
        EXPECT_EQ(QApplication::focusWidget(), form->eAng2);
    }
}
