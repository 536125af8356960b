// The angle dialog of two bars and the grid-size picker.
#include "designer/ui/ProgramDialogs.h"

#include "designer/ui/dialogs/SelCntFenestraFrm.h"
#include "designer/ui/dialogs/SetAngleFrm.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>

namespace {

// "Угол между импостами" for the transform command.
class TProgramSetAngle final : public TSetAngleDialog {
public:
    // The form lives inside the adapter, so its parent is the window active at creation, and the
    // pair given to Prepare stays with it until Execute.
    TProgramSetAngle() : Form(QApplication::activeWindow()) {}
    bool Prepare(TImpost &first, TImpost &second) override { return Form.Prepare(first, second); }
    // True only if the dialog was confirmed and a bar was turned; OK without a turn reads like a
    // cancel.
    bool Execute() override { return vh::ui::showModal(&Form) == vh::ui::mrOk && Form.Turned; }

private:
    TSetAngleFrm Form;
};

} // namespace

// Each call gives a new dialog that the caller owns.
std::unique_ptr<TSetAngleDialog> TProgramDialogs::CreateSetAngle() { return std::make_unique<TProgramSetAngle>(); }

// Moves the picker to the given point before showing it. A cancel gives no size, and the result
// lists columns first, so 4 by 2 is {4, 2}.
std::optional<TGridSize> TProgramDialogs::PickGridSize(QPoint topLeft)
{
    TSelCntFenestraFrm picker(QApplication::activeWindow());
    picker.move(topLeft);
    if (vh::ui::showModal(&picker) != vh::ui::mrOk)
        return std::nullopt;
    return TGridSize{picker.Cols, picker.Rows};
}
