// The extension bar dialog "Установка доборника".
#include "designer/ui/dialogs/SetDbrFrm.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Rect = WoodRectangle;
using namespace WoodOper;

// Both ids are registered as extension millings of the system, but only 71 as its default. A bar
// side with 72 therefore shows that being an extension milling is not enough.
constexpr int32_t ExtensionFrez = 71;
constexpr int32_t OtherFrez = 72;

// The frame-size mode is open only where the bar's side facing the opening carries the system's
// default extension milling, and only for bars that can carry an extension.
TEST(SetDbrFrm, TheFrameSizeModeFollowsTheBarAndTheMillingOfItsOpeningSide)
{
    // The bar function runs after the common set-up, may change the rectangle for its case, and
    // returns the bar to open the dialog with, or null. side1 tells which side of the bar faces
    // the opening.
    struct Case {
        const char *name;
        std::function<TImpost *(Rect &)> bar;
        bool side1;
        bool enabled;
    } cases[] = {
        {"no bar", [](Rect &) { return nullptr; }, true, false},
        {"a frame bar milled for extensions on the opening's side", [](Rect &t) { return t.R.Left; }, true, true},
        {"the opening on the frame bar's other side", [](Rect &t) { return t.R.Left; }, false, false},
        {"the other side milled for extensions",
         [](Rect &t) {
             // The opening is on side 2 here, so that side gets the default milling in place of
             // 72.
             Rect::W(t.R.Right).MillSide2.Id = ExtensionFrez;
             return t.R.Right;
         },
         false, true},
        {"a mullion milled for extensions", [](Rect &t) { return t.R.Mullion; }, true, false},
        {"an extension bar milled for extensions",
         [](Rect &t) {
             // The kind of bar decides as well: the milling on side 1 is right, yet an extension
             // bar cannot carry another one.
             t.R.Mullion->ExtensionBar = 1;
             return t.R.Mullion;
         },
         true, true},
        {"a bar of no construction",
         [](Rect &t) {
             t.R.Left->Owner = nullptr;
             return t.R.Left;
         },
         true, false},
        {"a system without an extension milling",
         [](Rect &t) {
             // Drops the millings added below the common set-up, leaving the system no default to
             // compare the bar's id with.
             t.Wood.Operations.clear();
             return t.R.Left;
         },
         true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new rectangle for each case, since the functions above change its bars and operations.
        Rect t;
        t.R.Frame.ProfSysId = Rect::System;
        t.Wood.AddMilling(ExtensionFrez, ExtensionMilling, Rect::System, 0);
        t.Wood.AddMilling(OtherFrez, ExtensionMilling, Rect::System, 0, false);
        t.R.Left->Kind = TBarKind::FrameBar;
        t.R.Right->Kind = TBarKind::FrameBar;
        // The three bars start with the default milling on side 1 and the other one on side 2, so
        // the same left bar passes with side1 true and fails with it false.
        for (TImpost *bar : {t.R.Left, t.R.Right, t.R.Mullion}) {
            Rect::W(bar).MillSide1.Id = ExtensionFrez;
            Rect::W(bar).MillSide2.Id = OtherFrez;
        }
        TImpost *bar = c.bar(t);
        TSetDbrFrm form;
        form.SetFromBar(bar, c.side1);
        EXPECT_EQ(form.E_IsDbrFrame->isEnabled(), c.enabled);
        // Puts back the owner that one case cleared, before the rectangle is destroyed.
        if (bar)
            bar->Owner = &t.R.Frame;
    }
}

TEST(SetDbrFrm, TheModesSwitchTheirFieldsAndTheHeightsReadAsNumbers)
{
    TSetDbrFrm form;
    EXPECT_EQ(form.windowTitle(), "Установка доборника");
    EXPECT_TRUE(form.E_IsDbr->isChecked());
    // The two groups of fields are opposites: piece height and count in the first mode, total
    // height in the others. One flag therefore checks both.
    const auto pieceFields = [&](bool enabled) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{form.E_DbrH, form.E_NumDbr, form.Label1, form.Label2, form.Label3})
            EXPECT_EQ(w->isEnabled(), enabled) << w->objectName().toStdString();
        for (QWidget *w : std::initializer_list<QWidget *>{form.E_DbrsH, form.Label4, form.Label5})
            EXPECT_EQ(w->isEnabled(), !enabled) << w->objectName().toStdString();
    };
    pieceFields(true);
    form.E_IsDbrProsvet->click();
    pieceFields(false);
    form.E_IsDbr->click();
    pieceFields(true);
    // The frame-size mode uses the total height field just as the opening mode does.
    form.E_IsDbrFrame->click();
    pieceFields(false);

    struct Case {
        QString text;
        // A height of 0 counts as not set, the same as an empty field.
        bool set;
    } cases[] = {{"0", false}, {"150", true}, {"", false}};
    for (const Case &c : cases) {
        form.E_DbrH->setText(c.text);
        EXPECT_EQ(form.IsHeightSet(), c.set) << c.text.toStdString();
    }
    form.E_DbrH->setText("150");
    EXPECT_EQ(form.GetHeight(), 150);
    // The text is built with the program's own decimal separator, so the test does not depend on
    // the regional settings.
    form.E_DbrsH->setText(QStringLiteral("612") + vh::text::decimalSeparator() + QStringLiteral("5"));
    EXPECT_EQ(form.GetTotalHeight(), 612.5);
    // An empty total height raises an exception and does not read as 0, so a caller has to expect
    // it.
    form.E_DbrsH->clear();
    EXPECT_THROW(form.GetTotalHeight(), std::invalid_argument);
    // Only digits and one separator can be typed.
    form.E_IsDbr->click();
    form.E_DbrH->clear();
    QTest::keyClicks(form.E_DbrH, "1a2-3");
    EXPECT_EQ(form.E_DbrH->text(), "123");

    // The count stays within 1 to 30.
    for (int value : {0, 31}) {
        // Values outside the range are moved to its nearest end: 0 becomes 1 and 31 becomes 30.
        form.E_NumDbr->setValue(value);
        EXPECT_EQ(form.E_NumDbr->value(), value == 0 ? 1 : 30);
    }
}

// Enter in the piece height moves on to the count; in the count or the total height it confirms.
TEST(SetDbrFrm, EnterMovesOnOrConfirms)
{
    struct Case {
        const char *field;
        // The mode in which the field is enabled; its button is clicked first, because a disabled
        // field would not receive the key.
        QRadioButton *TSetDbrFrm::*mode;
        bool confirms;
    } cases[] = {{"E_DbrH", &TSetDbrFrm::E_IsDbr, false},
                 {"E_NumDbr", &TSetDbrFrm::E_IsDbr, true},
                 {"E_DbrsH", &TSetDbrFrm::E_IsDbrProsvet, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        TSetDbrFrm form;
        form.show();
        (form.*c.mode)->click();
        // Catches the end of the dialog with its result code, which the test needs because the
        // form is shown and not run modally.
        QSignalSpy finished(&form, &QDialog::finished);
        QWidget *field = form.findChild<QWidget *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        if (c.confirms) {
            ASSERT_EQ(finished.size(), 1);
            EXPECT_EQ(finished[0][0].toInt(), vh::ui::mrOk);
        } else {
            EXPECT_TRUE(finished.isEmpty());
            // focusWidget() gives the form's own focus child, so this holds even when the window
            // is not the active one.
            EXPECT_EQ(form.focusWidget(), form.E_NumDbr);
        }
    }
}

} // namespace
