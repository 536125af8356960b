// Decor and glazing-bar queries of the block, the decor and glazing-bar menu items, and turning a
// construction to its other side.
#include "designer/model/muntin/DImpost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <tuple>

namespace {

// Whether the frame or one of its sashes, at any depth, answers yes.
template <class Test> bool AnyInTree(const TMainFrame *frame, const Test &test)
{
    if (test(frame))
        return true;
    for (const TMainFrame *sash : frame->Sashes)
        if (AnyInTree(sash, test))
            return true;
    return false;
}

// A decorative bar that a size entry cannot carry along: arched or slanted.
bool HasBentDecor(const TMainFrame *frame)
{
    for (const TImpost *bar : frame->Bars)
        if (dynamic_cast<const TDImpost *>(bar) && (bar->IsArc() || (bar->PosFlags & 0x30) == 0))
            return true;
    return false;
}

bool HasBentMuntins(const TMainFrame *frame)
{
    for (const TShpros *set : frame->Shpros)
        if (set->HasNonOrthogonal())
            return true;
    return false;
}

// Outside for inside, for painting (bits 1 and 2) and for lamination (4 and 8).
int32_t SwapPaintedSides(int32_t flags)
{
    return (flags & ~0xF) | ((flags & 1) << 1) | ((flags & 2) >> 1) | ((flags & 4) << 1) | ((flags & 8) >> 1);
}

// "outside@inside@rebate" as "inside@outside@rebate"; a text without any colour stays as it is.
QString SwapColourSides(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('@'));
    const QString outside = parts.value(0), inside = parts.value(1), rebate = parts.value(2);
    if (outside.isEmpty() && inside.isEmpty() && rebate.isEmpty())
        return text;
    return inside + QLatin1Char('@') + outside + QLatin1Char('@') + rebate;
}

bool AskYes(const QString &question)
{
    return vh::ui::messageBox(question, QString(), vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes;
}

} // namespace

void TForm2::ConnectDecorCommands()
{
    // The opening's menu shows the ones that apply, the side menu "Инвертировать сторону" alone;
    // until then they stay hidden.
    const std::tuple<const char *, const char *, void (TForm2::*)()> items[] = {
        {"N61", "Удалить декор", &TForm2::N61Click},
        {"N62", "Установить размеры декора", &TForm2::N62Click},
        {"N63", "Копировать", &TForm2::N63Click},
        {"N64", "Инвертировать сторону", &TForm2::N64Click},
        {"miShprosDel", "Удалить шпрос", &TForm2::miShprosDelClick},
        {"miShprosVirav", "Выровнять шпрос", &TForm2::miShprosViravClick}};
    for (const auto &[name, caption, handler] : items) {
        QAction *item = FPopupMenu1->AddItem(QLatin1String(name), QString::fromUtf8(caption));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, handler);
    }
}

bool TForm2::HasDecor() const
{
    for (const TMainFrame *frame : BlockFrames())
        if (AnyInTree(frame, HasBentDecor))
            return true;
    return false;
}

bool TForm2::HasMuntins() const
{
    for (const TMainFrame *frame : BlockFrames())
        if (AnyInTree(frame, HasBentMuntins))
            return true;
    return false;
}

void TForm2::RemoveAllDecor()
{
    if (EditMode != TEditMode::Main)
        return;
    for (TMainFrame *frame : BlockFrames())
        frame->DeleteInnerBars();
}

void TForm2::RemoveAllMuntins()
{
    if (EditMode != TEditMode::Main)
        return;
    for (TMainFrame *frame : BlockFrames())
        frame->DeleteAllShpros();
}

void TForm2::N64Click()
{
    TMainFrame *frame = BlockManager ? BlockManager->GetSingleFrame() : nullptr;
    if (!frame)
        return;
    // The side stays turned even when both questions are declined.
    frame->SideFlag = frame->SideFlag == 1 ? 0 : 1;
    QString text = frame->PaintText;
    int32_t flags = frame->PaintParam;
    if (AskYes(QStringLiteral("Инвертировать установленные цвета покраски/ламинации?"))) {
        text = SwapColourSides(text);
        flags = SwapPaintedSides(flags);
    }
    if (frame->HasPlaneOfKind() && AskYes(QStringLiteral("Инвертировать несимметричные стеклопакеты?"))) {
        frame->ApplyToFreePlanes();
        RefreshGlassMenu(frame);
        LogFrame(frame, QStringLiteral("Произошло инвертирование стекла"));
    }
    frame->SetProfileSetting(text, flags);
    AllKras = text;
    PrmKras = flags;
    frame->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

void TForm2::N61Click()
{
    TPlane *plane = TagPlane();
    if (!plane)
        return;
    plane->DeleteInnerBars();
    if (TMainFrame *single = BlockManager ? BlockManager->GetSingleFrame() : nullptr)
        single->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}
