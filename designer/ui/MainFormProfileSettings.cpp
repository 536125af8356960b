// "Настройка профиля" for all positions: one choice of profile settings taken by every PVC
// position of the open document, in position-number order.
#include "designer/ui/MainForm.h"

#include "designer/core/LocalSettings.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/ProgramDialogs.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/dialogs/SetProf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QPointer>

void TForm1::N105Click()
{
    QList<QPointer<TForm2>> windows;
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber())
        windows << window;
    if (windows.isEmpty())
        return;
    uint8_t sealDefault = 1;
    for (const QPointer<TForm2> &window : std::as_const(windows)) {
        const QList<TMainFrame *> frames = window->BlockFrames();
        for (const TMainFrame *frame : frames)
            if (frame->WoodKind() != TWoodKind::None) {
                vh::ui::messageBox(QStringLiteral("Функция доступна только для ПВХ"), QApplication::applicationName(),
                                   vh::ui::MbOk | vh::ui::MbIconWarning);
                return;
            }
        if (frames.size() == 1)
            sealDefault = frames.first()->ExtraPriceFlag;
    }

    const std::unique_ptr<TGeneralSettingsDialog> dialog = Dialogs ? Dialogs->CreateGeneralSettings(this) : nullptr;
    if (!dialog)
        return;
    TForm2 *first = windows.first();
    TGeneralSettings values = first->CurrentGeneralSettings(sealDefault);
    values.Mat = TSetProf::PvcMaterial;
    values.WoodColors = {};
    const QList<TMainFrame *> firstFrames = first->BlockFrames();
    dialog->Setup(firstFrames.isEmpty() ? nullptr : firstFrames.first(), values);
    dialog->LockProfileSystem();
    if (!dialog->Execute())
        return;
    values = dialog->Values();

    for (const QPointer<TForm2> &window : std::as_const(windows)) {
        // A window gone meanwhile ends the walk like a missing number; the prices still follow.
        if (!window)
            break;
        // A refusal (shown by the window) leaves the later positions and the prices as they were.
        if (!window->TakeSettingsForAll(values))
            return;
    }
    if (!(LocalSettings && LocalSettings->GetHandPrice()))
        CalcPrice();
}
