#pragma once
// The dialogs of an offer as a user answers them in the running designer: the customer of a new
// offer, its new window, and a product preset chosen for a position.
#include "designer/app/tests/NewWindowAnswers.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/UserDM.h"
#include "designer/orders/forms/CustCreate.h"
#include "designer/orders/forms/FrmProducts.h"
#include "designer/orders/office/ProductPresets.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace offer_answers {

using new_window_answers::acceptNewWindow;

// The customer dialog confirmed on the demo dealer with that markup typed; markupBoxShown tells
// whether the markup could be typed at all.
inline void chooseCustomer(vh::ui::ScriptedUi &ui, const QString &markup, bool &markupBoxShown)
{
    ui.answerModal(vh::ui::mrOk, [markup, &markupBoxShown](QObject *form) {
        auto *dialog = qobject_cast<TfmCustCreate *>(form);
        ASSERT_TRUE(dialog);
        dialog->SelectCategory(1);
        markupBoxShown = !dialog->edNacen->isHidden();
        if (markupBoxShown)
            dialog->edNacen->setText(markup);
    });
}

// A PVC product preset of the demo's system, bead style and glazing, in that colour.
inline TProduct productPreset(const QString &name, int32_t color)
{
    TProduct p;
    p.Name = name;
    p.Material = ProductMaterial::Pvc;
    p.ProfSys = 1;
    p.Color = color;
    p.ShtapikStyle = 1;
    p.Glass = RunningDesigner::demoPricedGlass();
    return p;
}

// The presets as the logged-in user's product settings.
inline void saveProductPresets(const std::vector<TProduct> &presets)
{
    TProductPresets file(CurrentLogin);
    for (const TProduct &p : presets)
        file.List.push_back(std::make_unique<TProduct>(p));
    ASSERT_TRUE(file.SaveProducts());
}

// The product chooser answered with the preset of that row of its material's node.
inline void chooseProduct(vh::ui::ScriptedUi &ui, int row)
{
    ui.answerModal(vh::ui::mrOk, [row](QObject *form) {
        auto *chooser = qobject_cast<TfrmProducts *>(form);
        ASSERT_TRUE(chooser);
        chooser->FormShow();
        ASSERT_GT(chooser->tvProducts->topLevelItemCount(), 0);
        chooser->tvProducts->setCurrentItem(chooser->tvProducts->topLevelItem(0)->child(row));
        chooser->btSaveClick();
    });
}

} // namespace offer_answers
