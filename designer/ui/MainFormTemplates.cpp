// "Общее" > "Создать кнопку из позиции": the current construction stored as a template button.
#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/ui/dialogs/buttons/SetWindButtonFrm.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/UiHandler.h"

void TForm1::N47Click()
{
    TForm2 *window = TForm2::GetActiveDesignWindow(false);
    if (!window)
        return;
    TMainFrame *frame = window->GetCurrentFrame();
    // A construction still waiting for its sizes has none worth keeping.
    if (frame && !(frame->HorzSizesKnown && frame->VertSizesKnown)) {
        ShowMsg(QStringLiteral("Размеры окна не установлены.\nПеред закрытием или сохранением окна установите его "
                               "размеры."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    if (!frame || ConstrPath.isEmpty())
        return;
    TSetWindButtonFrm dialog(this);
    dialog.Butts->ShowAllTemplateButtons();
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    SaveFrameTemplate(*frame, ConstrPath, dialog.Chosen);
}
