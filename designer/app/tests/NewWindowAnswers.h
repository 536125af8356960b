#pragma once
// The new-window dialog as a user answers it in the running designer.
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QPushButton>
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

} // namespace new_window_answers
