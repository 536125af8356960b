// A joint block on the block canvas, under the pointer and in the design window's connector list.
#include "designer/geometry/Points.h"
#include "designer/model/DesignMenu.h"
#include "designer/model/MouseButton.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "platform/gdi/DeviceContext.h"

#include <QAction>
#include <QListWidget>
#include <array>

namespace {

constexpr int SelectionMargin = 3; // drawing units beyond the long sides

// The corners run round the outline in the order given, and the region closes itself from the last
// to the first. Winding fill keeps the inside filled whichever way round they run.
vh::gdi::Region Polygon(std::array<TGeoPoint, 4> corners)
{
    std::array<vh::gdi::TPoint, 4> points;
    for (size_t i = 0; i < corners.size(); ++i)
        points[i] = PntToTPoint(corners[i]);
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}

void ShowItem(TPopupMenu &menu, const char *name)
{
    // A menu without an item of this name is left as it is.
    if (QAction *item = menu.Item(QLatin1String(name)))
        item->setVisible(true);
}

} // namespace

vh::gdi::Region TSoedBlock::OutlineRegion() const { return Polygon({CornerA1, CornerB1, CornerB2, CornerA2}); }

vh::gdi::Region TSoedBlock::SelectionRegion() const
{
    // w runs from end to start and (w.Y, -w.X) is w turned by a quarter, so v lies across the
    // axis, pointing from side B to side A. For a start of (0, 0) and an end of (100, 0), w is
    // (-100, 0) and v is (0, 3): the A corners move by +3 in Y, the B corners by -3, and the short
    // ends stay in line.
    const TGeoPoint w = PntSub(FStartPoint, FEndPoint);
    const TGeoPoint v = PntScale(UnitVector({0, 0}, {w.Y, -w.X}), SelectionMargin);
    return Polygon({PntAdd(CornerA1, v), PntSub(CornerB1, v), PntSub(CornerB2, v), PntAdd(CornerA2, v)});
}

void TSoedBlock::Draw(vh::gdi::DeviceContext *dc)
{
    if (!dc)
        return;
    // The selected fill reaches past the long sides, and the outline below is still drawn on the
    // real corners, so the margin shows as a blue band outside the line.
    if (Selected)
        dc->FillRgn(SelectionRegion(), vh::gdi::Brush::solid(vh::gdi::RGB(0, 0, 255)));
    else
        dc->FillRgn(OutlineRegion(), vh::gdi::Brush::solid(vh::gdi::RGB(255, 255, 255)));
    const vh::gdi::TPoint a1 = PntToTPoint(CornerA1);
    dc->MoveTo(a1.X, a1.Y);
    // A1 comes again as the last corner to close the outline.
    for (const TGeoPoint &corner : {CornerA1, CornerB1, CornerB2, CornerA2, CornerA1}) {
        const vh::gdi::TPoint p = PntToTPoint(corner);
        dc->LineTo(p.X, p.Y);
    }
}

bool TSoedBlock::HitTest(int x, int y, int button)
{
    if (!OutlineRegion().contains(x, y))
        return false;
    TDesignWindow *window = Owner ? Owner->Window() : nullptr;
    // Any other button, or a block with no window, only reports the hit; no menu is touched.
    if (button != MouseButton::Right || !window)
        return true;
    TPopupMenu &menu = window->PopupMenu1();
    // The menu is shared, so what an earlier use left visible is hidden before this block's two
    // items are shown.
    for (QAction *item : menu.Items())
        if (!item->isSeparator())
            item->setVisible(false);
    // Set before the menu opens, and stored as the TBlockConnector base rather than as TSoedBlock.
    menu.Tag = static_cast<TBlockConnector *>(this);
    ShowItem(menu, "N66");
    ShowItem(menu, "N3");
    if (menu.Item(QStringLiteral("N3")))
        menu.Popup(window->ClientToScreen({x, y}));
    return true;
}

void TSoedBlock::AddListItem()
{
    TForm2 *window = Owner ? Owner->Owner : nullptr;
    if (!window || Pieces.empty())
        return;
    const QString &name = Pieces.front().Descr;
    // A single piece is listed under its own name, several as "Сборка " and the name of the first.
    auto *item = new QListWidgetItem(Pieces.size() > 1 ? QStringLiteral("Сборка ") + name : name);
    // The block's address is the key by which RemoveListItem finds the row again; the row does not
    // own the block.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    window->LstBlkSoed.addItem(item);
}

void TSoedBlock::RemoveListItem()
{
    // Whatever its pieces now: an item must never outlive its block.
    TForm2 *window = Owner ? Owner->Owner : nullptr;
    if (!window)
        return;
    vh::ui::DeferredList &list = window->LstBlkSoed;
    // Runs backwards because taking a row out shifts the ones after it, and goes on after a match
    // so that a block listed twice loses both rows. takeItem gives up ownership, hence the delete.
    for (int i = list.count() - 1; i >= 0; --i)
        if (list.item(i)->data(Qt::UserRole).value<quintptr>() == reinterpret_cast<quintptr>(this))
            delete list.takeItem(i);
}
