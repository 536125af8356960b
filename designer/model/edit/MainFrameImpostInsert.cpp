// The insertion tool's temporary bar: made across the selected opening, moved with its snap list,
// turned by a quarter turn, and placed into the frame with the construction check after it.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/edit/ImpostProfType.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QVariant>
#include <optional>
#include <utility>

namespace {

const QString NoSashCompatListText = QStringLiteral(
    "Для выбранной системы профиля не заполнен список совместимости для импостов и перемычек для створок!");

// A wooden frame asks whether the bar cuts through the extension bars lying across its ends
// (the bar's Inserted flag); false when it stays temporary.
bool AskCutThroughExtensions(TMainFrame &frame, TImpost &bar)
{
    // Nothing to ask when the frame is not wooden or no attached bar lies across either end.
    // Inserted then keeps the 1 that PlaceInsertedBar gave it.
    if (frame.WoodKind() == TWoodKind::None || (!bar.AttachedBarAcross(true) && !bar.AttachedBarAcross(false)))
        return true;
    const bool cut = vh::ui::messageBox(QStringLiteral("Добавляемый импост разделяет доборник?"),
                                        QStringLiteral("Вопрос"), vh::ui::MbYesNo) == vh::ui::IdYes;
    // ExtensionChainsBlock returns false when a chain is in the way, so the negation here means
    // that the cut is refused.
    if (cut && !frame.ExtensionChainsBlock(bar)) {
        ShowMsg(QStringLiteral("Сначала удалите доборники!"), vh::ui::MbOk);
        return false;
    }
    bar.Inserted = cut ? 1 : 0;
    // The earlier Move ran with Inserted at 1. After a No the bar has to be fitted again with the
    // flag at 0, and this can fail.
    if (!cut && !bar.Move())
        return false;
    if (TWFrame *root = AsWoodenFrame(GetRootFrame(&frame)))
        root->SetManualFlags(TWFrame::ManualExtensionBars);
    return true;
}

// Steps of a placement up to the bar's entry in the bar list; false when it stays temporary.
bool PlaceInsertedBar(TMainFrame &frame, TDesignWindow &window)
{
    TImpost &bar = *frame.InsertedBar;
    // Placed by hand, the bar runs through attached bars unless told otherwise.
    bar.Inserted = 1;
    if (!bar.Move() || !AskCutThroughExtensions(frame, bar))
        return false;
    // Saved after the last step that can refuse the placement and before the bar list changes, so
    // a refused bar adds no undo state.
    window.SaveUndoState();

    // The glass is copied by value before any bar is removed, because the removals and the rebuild
    // below change the openings it is read from.
    std::optional<TGlassDescr> glass;
    if (const TPlane *selected = frame.GetSelectedPlane(); selected && !selected->Vertices.isEmpty())
        if (const TGlassDescr *descr = frame.GetPlaneGlass(selected->Vertices.first().Corner))
            glass = *descr;
    // A bar that cuts through the attached bars crossing it at its ends removes them.
    for (const bool atBegin : {true, false})
        if (TImpost *across = bar.Inserted ? bar.AttachedBarAcross(atBegin) : nullptr)
            frame.RemoveImpost(across, true);
    if (glass)
        bar.SetAllGlassDescr(*glass);

    // Ownership passes to the bar list here. The reference bar stays valid, since moving the
    // holder does not move the object it points to.
    frame.Bars.append(std::move(frame.InsertedBarHolder));
    bar.Bound = 1;
    bar.Pointer.GrabPart = 0;
    bar.Pointer.SetGrabbed(false);
    frame.RefreshOwnerWindow();
    if (TMainFrame *root = GetRootFrame(&frame); root->DisplayFlags & 2)
        root->BuildSizeLines(0);
    window.ToolButton2Click();
    if (bar.ListItem)
        bar.RefreshListItem();
    bar.ConnectorArticles();
    bar.SetAxis(bar.b, bar.e);

    frame.RebuildPlanes();
    frame.DeselectPlanesExcept(nullptr);
    // From here GetInsertingImpost no longer reports the bar, and DropInsertedBar can no longer
    // remove it.
    frame.InsertedBar = nullptr;
    frame.SortImposts();
    frame.SetModified(true);
    frame.GuideLines.reset();
    return true;
}

} // namespace

// Chooses the profile type for a new bar. An outer frame gets 4 whatever the setting says. A sash
// gets 23 if it is wood-aluminium or if SHTAP_BY_COMPATIBLE reads as 1 for its profile system. A
// Wood sash never reads the setting and gets 4.
int32_t NewImpostProfType(const TMainFrame &frame)
{
    bool byCompatible = false;
    if (ChkConds && frame.WoodKind() != TWoodKind::Wood) {
        QVariant value;
        QString message;
        byCompatible = ChkConds->Get(frame.ProfSysId).GetParamValue(QStringLiteral("SHTAP_BY_COMPATIBLE"), value,
                                                                    message) &&
                       value.toInt() == 1;
    }
    const bool sash = frame.KindCode != TFrameKind::Outer;
    return sash && (byCompatible || frame.WoodKind() == TWoodKind::WoodAluminium) ? 23 : 4;
}

bool TMainFrame::StartVertImpost() { return BeginImpostInsert(GetActiveForm(), true); }

bool TMainFrame::StartHorImpost() { return BeginImpostInsert(GetActiveForm(), false); }

// Starts an insertion in the first selected opening of this frame; sashes are not searched. Every
// check that can fail comes before DropInsertedBar, so a failed start leaves an earlier temporary
// bar in place.
bool TMainFrame::BeginImpostInsert(TDesignWindow *window, bool vertical)
{
    TPlane *plane = nullptr;
    for (TPlane *p : Planes)
        if (p->Selected) {
            plane = p;
            break;
        }
    if (!plane)
        return false;
    const vh::gdi::TRect box = CreateContourRegion(plane).boundingBox();

    std::unique_ptr<TImpost> made;
    // An opening that already has inner bars gets another decor bar. Only an ordinary impost needs
    // the compatible profile checked below.
    if (plane->HasInnerBars()) {
        made = TDImpost::Create(this, TDImpost::DecorRole, ProfSysId, FrameColorId, TDecorSide::Both);
    } else {
        const int32_t profType = NewImpostProfType(*this);
        if (!OVBase || !OVBase->GetCompatProfile(ProfSysId, profType, false, false, -1, FrameColorId,
                                                 static_cast<int32_t>(OpeningType))) {
            ShowMsg(NoSashCompatListText, vh::ui::MbOk);
            return false;
        }
        made = NewBarByProfile(static_cast<uint8_t>(profType), ProfSysId, FrameColorId);
    }
    if (!made)
        return false;
    // A new start replaces a bar still being inserted.
    DropInsertedBar();
    // The holder owns the temporary bar and InsertedBar points to it. DropInsertedBar compares the
    // two to tell a temporary bar from one already in the list.
    InsertedBarHolder = std::move(made);
    InsertedBar = InsertedBarHolder.get();
    TImpost &bar = *InsertedBar;

    TGeoPoint p1, p2;
    // The axis spans the box of the opening through its middle. A box from (100, 50) to (300, 250)
    // gives a vertical bar from (200, 50) to (200, 250).
    if (vertical) {
        const Extended x = (box.Left + box.Right) / 2;
        p1 = {x, Extended(box.Top)};
        p2 = {x, Extended(box.Bottom)};
    } else {
        const Extended y = (box.Top + box.Bottom) / 2;
        p1 = {Extended(box.Left), y};
        p2 = {Extended(box.Right), y};
    }
    bar.Kind = TBarKind::Impost;
    // Bound stays 0 while the bar is temporary; PlaceInsertedBar sets it to 1 and releases the
    // grab set below.
    bar.Bound = 0;
    bar.SetAxis(p1, p2);
    bar.Pointer.GrabPart = 1;
    bar.Pointer.SetGrabbed(true);

    // The stored mouse position and the real cursor are both put on the bar's midpoint, so they
    // agree when the drag begins.
    bar.Pointer.MousePos = {static_cast<int32_t>(bar.Mid.X), static_cast<int32_t>(bar.Mid.Y)};
    if (window)
        window->SetCursorPos(window->ClientToScreen(bar.Pointer.MousePos));

    bar.Ends.JointKindB = TJointKind::Mechanical;
    bar.Ends.JointKindE = TJointKind::Mechanical;
    bar.Ends.JointB.Flags = 3;
    bar.Ends.JointE.Flags = 3;
    CollectInsertSegments(plane);
    return true;
}

// Builds the snap list from the far side of the opening's edges: for every side it takes the bars
// touching it, and from their abutting straight bars those that cross the side. The dragged bar
// can then line up with them.
void TMainFrame::CollectInsertSegments(TPlane *plane)
{
    constexpr uint8_t straight = PosFlag::Vertical | PosFlag::Horizontal;
    std::vector<TGuideLine> guides;
    const qsizetype count = plane->Vertices.size();
    for (qsizetype i = 0; i < count; ++i) {
        const TGeoPoint p1 = plane->CornerAt(i);
        // The remainder closes the outline: with four corners the last side runs from corner 3 to
        // corner 0.
        const TGeoPoint p2 = plane->CornerAt((i + 1) % count);
        for (TImpost *x : Bars) {
            if (x->Kind != TBarKind::Impost || !(x->PosFlags & straight) || !x->TouchesBar(p1, p2, x))
                continue;
            for (const TImpost *attached : x->Links.Abutting) {
                TGeoPoint cross;
                // A guide holds a single coordinate, so a sloping bar cannot give one.
                if (!(attached->PosFlags & straight) ||
                    !SegCrossLineByPoints(p1, p2, attached->b, attached->e, cross))
                    continue;
                const bool vertical = attached->PosFlags & PosFlag::Vertical;
                const Extended pos = vertical ? attached->b.X : attached->b.Y;
                // The guide reaches 10 units to either side of the bar: a vertical bar at X 250
                // gives the range 240 to 260 with the target at 250.
                guides.push_back({vertical ? PosFlag::Vertical : PosFlag::Horizontal, pos - 10, pos + 10, pos});
            }
        }
    }
    // An empty result also clears the guides of an earlier insertion.
    if (guides.empty())
        GuideLines.reset();
    else
        GuideLines = std::move(guides);
}

TImpost *TMainFrame::GetInsertingImpost() const
{
    if (InsertedBar)
        return InsertedBar;
    for (const TMainFrame *sash : Sashes)
        if (TImpost *bar = sash->GetInsertingImpost())
            return bar;
    return nullptr;
}

void TMainFrame::DropInsertedBar()
{
    // The pointer is cleared first, so the removal and rebuild below already find no bar being
    // inserted in this frame.
    TImpost *bar = std::exchange(InsertedBar, nullptr);
    if (!bar)
        return;
    GuideLines.reset();
    if (InsertedBarHolder.get() != bar) {
        // A bar already in the list goes through the ordinary removal.
        RemoveImpost(bar, true);
        return;
    }
    InsertedBarHolder.reset();
    RebuildPlanes();
    RefreshOwnerWindow();
}

// Returns true when the cut may go ahead and false when the bar crosses the first bar of an
// extension chain on either neighbour. Neighbours that are not wooden are skipped, and so are
// chains of fewer than two bars.
bool TMainFrame::ExtensionChainsBlock(const TImpost &bar) const
{
    for (TImpost *end : {bar.Links.NeighbourB, bar.Links.NeighbourE}) {
        const TWImpost *base = AsWooden(end);
        if (!base)
            continue;
        std::vector<QList<TWImpost *>> chains;
        base->CollectExtensionChains(chains);
        for (const QList<TWImpost *> &chain : chains) {
            if (chain.size() < 2)
                continue;
            const TWImpost *first = chain.first();
            TGeoPoint cross;
            // The test is made again with the two bars exchanged, and only a crossing found both
            // ways counts.
            if (SegCrossLineByPoints(first->b, first->e, bar.b, bar.e, cross) &&
                SegCrossLineByPoints(bar.b, bar.e, first->b, first->e, cross))
                return false;
        }
    }
    return true;
}

// Places the temporary bars of the whole tree. A refused placement returns at once, so the bar
// stays temporary and neither the sashes below nor the construction check are reached.
void TMainFrame::FinishImpostInsert()
{
    TDesignWindow *window = OwnerForm;
    if (window && InsertedBar && !PlaceInsertedBar(*this, *window))
        return;
    for (TMainFrame *sash : Sashes)
        sash->FinishImpostInsert();
    // Only the root frame runs the check, once its sashes are done. Without a window the check
    // still runs, but nothing is undone.
    if (!ParentFrame && !CheckConstructionRules(this) && window)
        window->Undo();
}

// Turns the bar about its midpoint. A bar from (100, 200) to (300, 200) gets an axis between (200,
// 199) and (200, 201): only two units long, it gives Move the new direction and place.
void TMainFrame::TurnInsertedImpost()
{
    if (!InsertedBar)
        return;
    TImpost &bar = *InsertedBar;
    const TGeoPoint v = VecTurnedCw(UnitVector(bar.b, bar.e));
    const TGeoPoint mid = bar.Mid;
    bar.SetAxis(PntAdd(mid, v), PntSub(mid, v));
    bar.Move();
}
