/*
 * Runs the program's one shared sash construction form in two ways: through a builder adapter
 * whose steps the caller drives, and through a single call that rebuilds an existing sash. Both
 * fill the form, show it modally and then take the finished sash out of it. Since the form is
 * shared, whatever one use prepares is replaced by the next.
 */
#include "designer/ui/ProgramDialogs.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/ui/dialogs/sash/SetTransFrm.h"
#include "platform/ui/UiHandler.h"

namespace {

// The sash insertion's builder: the program's sash construction dialog, run modally.
class TProgramSashBuilder final : public TSashBuilder {
public:
    void ClearHandles() override { SetTransFrm->ClearHandles(); }
    void Prepare(TMainFrame *sash, uint8_t productKind, TFrameKind kind, int32_t shape, int32_t handleMode,
                 uint8_t isNew) override
    {
        // The flag arrives as a byte, and any non-zero value means a new sash.
        SetTransFrm->Prepare(sash, productKind, kind, shape, handleMode, isNew != 0);
    }
    void SetNewSashDefaults() override { SetTransFrm->SetNewSashDefaults(); }
    bool Execute() override { return vh::ui::showModal(SetTransFrm) == vh::ui::mrOk; }
    std::unique_ptr<TMainFrame> TakeResult() override { return SetTransFrm->TakeResult(); }
};

} // namespace

TSashBuilder *TProgramDialogs::SashBuilder()
{
    // Checked on each call, even once the adapter exists, because the adapter's methods
    // dereference SetTransFrm unchecked. The adapter is made on first use and stays owned by this
    // object.
    if (!SetTransFrm)
        return nullptr;
    if (!FSashBuilder)
        FSashBuilder = std::make_unique<TProgramSashBuilder>();
    return FSashBuilder.get();
}

bool TProgramDialogs::BuildSash(QWidget * /*owner*/, TMainFrame &sash, std::unique_ptr<TMainFrame> &newSash)
{
    if (!SetTransFrm)
        return false;
    SetTransFrm->ReadLowerFilling(&sash);
    // The final false marks an existing sash, so the form starts from this one's opening, kind,
    // shape and handle mode.
    SetTransFrm->Prepare(&sash, static_cast<uint8_t>(sash.OpeningType), sash.KindCode, sash.OpeningShape,
                         sash.HandleMode, false);
    if (vh::ui::showModal(SetTransFrm) != vh::ui::mrOk)
        return false;
    // Ownership of the result moves to the caller. After a cancel newSash is left as it was.
    newSash = SetTransFrm->TakeResult();
    return true;
}
