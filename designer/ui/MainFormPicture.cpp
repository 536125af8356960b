// "Сохранить рисунок позиции в метафайл": the active position's first construction and its
// dimensions as a scalable picture. The platform's metafile has no counterpart here; SVG keeps the
// same vector drawing.
#include "designer/ui/MainForm.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/gdi/PaintDeviceContext.h"

#include <QSvgGenerator>

void TForm1::ToolButton29Click()
{
    TForm2 *window = TForm2::GetActiveDesignWindow(true);
    TMainFrame *frame = window ? window->BlockManager->Frames().value(0) : nullptr;
    if (!frame) {
        ShowMsg(QStringLiteral("Не выбрана позиция с конструкцией для рисунка"), vh::ui::MbOk | vh::ui::MbIconWarning,
                true);
        return;
    }
    const QString name = window->RunSaveDialog(QStringLiteral("Метафайл (*.svg)"), QStringLiteral("svg"));
    if (name.isEmpty())
        return;
    const QSize size = window->Canvas->size().expandedTo(QSize(1, 1));
    QSvgGenerator picture;
    picture.setFileName(name);
    picture.setSize(size);
    picture.setViewBox(QRect(QPoint(0, 0), size));
    vh::gdi::PaintDeviceContext dc(&picture);
    frame->Draw(&dc, window, size.width(), size.height());
    frame->DrawSizeLines(&dc);
}
