#pragma once
// The new-window dialog as a user answers it in the running designer.
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace new_window_answers {

// The dialog confirmed on the demo's PVC window in white, with or without the sill-support profile,
// that many items as that position.
inline void acceptNewWindow(vh::ui::ScriptedUi &ui, int32_t position = 1, int32_t items = 1, bool subProfile = false)
{
    ui.answerModal(vh::ui::mrOk, [&ui, position, items, subProfile](QObject *object) {
        auto *dialog = qobject_cast<TForm3 *>(object);
        ASSERT_TRUE(dialog);
        dialog->PInf->SetColor(1);
        dialog->UsePodstav->setChecked(subProfile);
        ui.answerModal(vh::ui::mrOk, [position, items](QObject *count) {
            auto *c = qobject_cast<TCntWinFrm *>(count);
            ASSERT_TRUE(c);
            c->WinCount = items;
            c->PosNumber = position;
        });
        dialog->Button2Click(dialog->Button2);
        EXPECT_EQ(dialog->result(), vh::ui::mrOk);
    });
}

// The dialog's first shape-module button on the demo's PVC system in white: one item as that
// position, drawn at the width and height typed into the module's own dialog.
inline void acceptShapeWindow(vh::ui::ScriptedUi &ui, int32_t position, const QString &width, const QString &height)
{
    ui.answerModal(vh::ui::mrOk, [](QObject *object) {
        auto *dialog = qobject_cast<TForm3 *>(object);
        ASSERT_TRUE(dialog);
        dialog->PInf->SetColor(1);
        dialog->GmtrFrame1->SpeedButtons[TGmtrFrame::TemplateCount]->click();
    });
    ui.answerModal(vh::ui::mrOk, [position](QObject *count) {
        auto *c = qobject_cast<TCntWinFrm *>(count);
        ASSERT_TRUE(c);
        c->WinCount = 1;
        c->PosNumber = position;
    });
    ui.answerModal(vh::ui::mrOk, [width, height](QObject *shape) {
        shape->findChild<QLineEdit *>(QStringLiteral("W"))->setText(width);
        shape->findChild<QLineEdit *>(QStringLiteral("H"))->setText(height);
        shape->findChild<QPushButton *>(QStringLiteral("cxButton1"))->click();
    });
}

} // namespace new_window_answers
