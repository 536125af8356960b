// "Копировать": an opening's glass unit on the clipboard for the additional-items window.
#include "designer/model/opening/GlassCopy.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/Form2.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void TForm2::N63Click()
{
    // Only the menu's opening can be copied, so any selection makes the command do nothing.
    if (!Selection.isEmpty())
        return;
    TPlane *plane = TagPlane();
    const TGlassDescr *glass = plane ? plane->GetGlassDescr() : nullptr;
    if (!glass)
        return;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(GlassCopyMimeType), TGlassCopy::Of(*plane, *glass).Write());
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}
