/*
 * Edits the joint at a highlighted bar end by trying changes on a copied construction and writing
 * them into the real one when they are accepted. Prepare has to run first: it finds the real bars
 * and ends, then their counterparts in the copy, and the other methods work through the pointers
 * it stores. The welded, mechanical and direction changes alter the kinds and flags of the copy's
 * ends, set the bars again and rebuild the copy. Apply carries the copy's ends over to the real
 * bars, adds the wood machining, and compares the state before and after.
 */
#include "designer/model/joint/JointEdit.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"
#include "libs/designreader/SvFrame.h"
#include "platform/text/Numbers.h"

#include <vector>

namespace {

// The frame's bars in list order, then each sash's, depth first.
void CollectBars(const TMainFrame &frame, std::vector<TImpost *> &bars)
{
    // Prepare uses a position in this list to find the same bar in the copy, so the order must
    // depend on the structure alone. With four frame bars and a sash of four, the sash's third bar
    // has index 6.
    for (TImpost *bar : frame.Bars)
        bars.push_back(bar);
    for (const TMainFrame *sash : frame.Sashes)
        CollectBars(*sash, bars);
}

TGeoPoint *HighlightedJointOf(const TMainFrame &frame)
{
    // The frame's own highlight wins over those of its sashes. The result points into the
    // construction and is not a copy of the point.
    if (frame.HighlightedJoint)
        return frame.HighlightedJoint;
    for (const TMainFrame *sash : frame.Sashes)
        if (TGeoPoint *point = HighlightedJointOf(*sash))
            return point;
    return nullptr;
}

// The first bar, depth first, of which the point is one of its own points.
int IndexOfBarWith(const std::vector<TImpost *> &bars, const TGeoPoint *point)
{
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i]->IndexOfPoint(point) != -1)
            return int(i);
    return -1;
}

// A construction of wooden bars, wood-aluminium included.
bool IsWooden(const TMainFrame &frame)
{
    return !frame.Bars.isEmpty() && dynamic_cast<const TWImpost *>(frame.Bars.first()) != nullptr;
}

// The machining record of a wooden bar's end; none for another bar or point.
TEndMachining *WoodRecord(TImpost *bar, const TGeoPoint *end)
{
    auto *wood = dynamic_cast<TWImpost *>(bar);
    if (!wood || !end)
        return nullptr;
    // Ends are told apart by address, so a point that merely has the same coordinates finds no
    // record.
    if (end == &wood->b)
        return &wood->BegMachining;
    if (end == &wood->e)
        return &wood->EndMachining;
    return nullptr;
}

// The other bar of a joint at a frame or sash bar's end and its end that meets the bar.
void FindOther(TImpost *bar, const TGeoPoint *point, TImpost *&other, TGeoPoint *&otherPoint)
{
    other = nullptr;
    otherPoint = nullptr;
    if (!bar || bar->Kind == TBarKind::Impost)
        return;
    other = bar->NeighbourAtEnd(point);
    otherPoint = other ? other->EndAtNeighbour(bar) : nullptr;
    // Both results are set or both are null, so callers need to test only one of them.
    if (!otherPoint)
        other = nullptr;
}

} // namespace

// Of the connector records only the id and the flags count as a change.
bool TJointState::operator==(const TJointState &other) const
{
    return JointRecord.ConnectorId == other.JointRecord.ConnectorId && JointRecord.Flags == other.JointRecord.Flags &&
           OtherRecord.ConnectorId == other.OtherRecord.ConnectorId && OtherRecord.Flags == other.OtherRecord.Flags &&
           JointKind == other.JointKind && OtherKind == other.OtherKind && JointWood == other.JointWood &&
           OtherWood == other.OtherWood;
}

TJointEdit::TJointEdit() = default;
// The header only declares TMainFrame, and the unique_ptr to the copy needs the complete type to
// delete it, so the destructor is defined here.
TJointEdit::~TJointEdit() = default;

bool TJointEdit::Prepare(TMainFrame &frame, int panelWidth, int panelHeight)
{
    // The pointers into the old copy are cleared together with it, so an early return cannot leave
    // them referring to a deleted construction.
    Copy.reset();
    JointBar = OtherBar = CopyBar = CopyOtherBar = nullptr;
    JointPoint = OtherPoint = CopyPoint = CopyOtherPoint = nullptr;
    Material = IsWooden(frame) ? 'W' : 'P';

    // The copy of the whole construction, its sashes included; shown with its openings only.
    TSaveFrame saved = frame.SaveToSvFrame(1);
    Copy = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, frame.CommonGlass, nullptr);
    if (Copy)
        Copy->DisplayFlags &= uint8_t(~4);

    JointPoint = HighlightedJointOf(frame);
    if (!JointPoint)
        return false;
    std::vector<TImpost *> bars;
    CollectBars(frame, bars);
    const int index = IndexOfBarWith(bars, JointPoint);
    if (index < 0)
        return false;
    JointBar = bars[size_t(index)];
    FindOther(JointBar, JointPoint, OtherBar, OtherPoint);
    // From here on the result is true even when the copy or its bar is not found: the real joint
    // can still be edited, and CopyBar stays null to tell the other methods that there is nothing
    // to try changes on.
    if (!Copy)
        return true;

    std::vector<TImpost *> copyBars;
    CollectBars(*Copy, copyBars);
    if (size_t(index) >= copyBars.size())
        return true;
    CopyBar = copyBars[size_t(index)];
    // The match goes by coordinates, so it has to be made before the copy is moved below. A wooden
    // bar takes the nearer axis end, and b when both are equally near.
    if (Material == 'P')
        CopyPoint = CopyBar->FindPoint(*JointPoint, false);
    else
        CopyPoint =
            PntDistance(CopyBar->b, *JointPoint) <= PntDistance(CopyBar->e, *JointPoint) ? &CopyBar->b : &CopyBar->e;
    if (!CopyPoint) {
        CopyBar = nullptr;
        return true;
    }
    FindOther(CopyBar, CopyPoint, CopyOtherBar, CopyOtherPoint);

    // The joint in the middle of the panel, one millimetre per pixel.
    const TGeoPoint centre{Extended(panelWidth / 2), Extended(panelHeight / 2)};
    // In a panel of 400 by 300 the centre is (200, 150), so a joint at (1000, 50) shifts the whole
    // copy by (-800, 100).
    Copy->Move(PntSub(centre, *CopyPoint));
    Copy->SetScale(centre, 1.0, true);
    return true;
}

uint8_t TJointEdit::JointKind() const
{
    if (!JointBar)
        return NoJointKind;
    const TJointKind *kind = JointBar->EndJoint(JointPoint).first;
    return kind ? uint8_t(*kind) : NoJointKind;
}

TEndJoint TJointEdit::JointRecord() const
{
    const TEndJoint *record = JointBar ? JointBar->EndJoint(JointPoint).second : nullptr;
    return record ? *record : TEndJoint{};
}

std::optional<TEndMachining> TJointEdit::JointWood() const
{
    const TEndMachining *record = WoodRecord(JointBar, JointPoint);
    return record ? std::optional(*record) : std::nullopt;
}

std::optional<TEndMachining> TJointEdit::OtherWood() const
{
    const TEndMachining *record = WoodRecord(OtherBar, OtherPoint);
    return record ? std::optional(*record) : std::nullopt;
}

TJointState TJointEdit::State() const
{
    // Everything is read from the real construction, so trials on the copy do not show here until
    // Apply has written them.
    TJointState state;
    if (!JointBar)
        return state;
    state.JointRecord = JointRecord();
    state.JointKind = JointKind();
    if (OtherBar) {
        const auto [kind, record] = OtherBar->EndJoint(OtherPoint);
        state.OtherKind = kind ? uint8_t(*kind) : NoJointKind;
        state.OtherRecord = record ? *record : TEndJoint{};
    }
    if (Material == 'W') {
        state.JointWood = JointWood().value_or(TEndMachining{});
        state.OtherWood = OtherWood().value_or(TEndMachining{});
    }
    return state;
}

void TJointEdit::RebuildCopy()
{
    // The copy must exist; callers make sure of it by testing CopyBar, which is set only when
    // there is a copy.
    Copy->RebuildPlanes();
    Copy->MatchSashPlanes();
}

void TJointEdit::SetCopyKind(uint8_t kind)
{
    // Both copy bars must be set, which the callers check. An end without a joint leaves the copy
    // as it was.
    const auto [kind1, record1] = CopyBar->EndJoint(CopyPoint);
    const auto [kind2, record2] = CopyOtherBar->EndJoint(CopyOtherPoint);
    if (!kind1 || !kind2)
        return;
    const bool barListsOther = CopyBar->Links.Abutting.contains(CopyOtherBar);
    const bool otherListsBar = CopyOtherBar->Links.Abutting.contains(CopyBar);
    if (barListsOther == otherListsBar) {
        // A corner: both ends change.
        *kind1 = *kind2 = TJointKind(kind);
        // A mechanical corner starts with the other bar abutting: flags 1 here and 2 there. The
        // assignment replaces the whole flags value, so other bits are dropped.
        record1->Flags = kind == uint8_t(TJointKind::Welded) ? 0 : 1;
        record2->Flags = kind == uint8_t(TJointKind::Welded) ? 0 : 2;
        CopyBar->SetAxis(CopyBar->b, CopyBar->e);
        CopyOtherBar->SetAxis(CopyOtherBar->b, CopyOtherBar->e);
    } else {
        // A T joint: only the end that rests on the other bar.
        const bool barAttached = otherListsBar;
        // The bar that is listed by the other one is the one resting on it. Its flags become 3 for
        // either kind, which is how SwapDirection recognises a T joint and refuses it.
        TImpost *attached = barAttached ? CopyBar : CopyOtherBar;
        *(barAttached ? kind1 : kind2) = TJointKind(kind);
        (barAttached ? record1 : record2)->Flags = 3;
        attached->SetAxis(attached->b, attached->e);
    }
    RebuildCopy();
}

bool TJointEdit::SetWelded()
{
    if (!CopyBar || !CopyOtherBar)
        return false;
    SetCopyKind(uint8_t(TJointKind::Welded));
    return true;
}

bool TJointEdit::SetMechanical()
{
    if (!CopyBar || !CopyOtherBar)
        return false;
    const TJointKind *kind = CopyBar->EndJoint(CopyPoint).first;
    // Going on with an end that is already mechanical would reset a corner's flags to 1 and 2 and
    // undo an earlier SwapDirection.
    if (kind && *kind == TJointKind::Mechanical)
        return false;
    SetCopyKind(uint8_t(TJointKind::Mechanical));
    return true;
}

bool TJointEdit::SwapDirection()
{
    if (!CopyBar || !CopyOtherBar)
        return false;
    TEndJoint *record1 = CopyBar->EndJoint(CopyPoint).second;
    TEndJoint *record2 = CopyOtherBar->EndJoint(CopyOtherPoint).second;
    if (!record1 || !record2 || (record1->Flags & 3) == 3 || (record2->Flags & 3) == 3)
        return false;
    // The second line reads the value just written by the first, so the ends always come out
    // opposite: 1 and 2 become 2 and 1, and a welded 0 and 0 become 1 and 2.
    record1->Flags = record1->Flags == 1 ? 2 : 1;
    record2->Flags = record1->Flags == 1 ? 2 : 1;
    CopyBar->SetAxis(CopyBar->b, CopyBar->e);
    CopyOtherBar->SetAxis(CopyOtherBar->b, CopyOtherBar->e);
    RebuildCopy();
    return true;
}

TImpost *TJointEdit::AbuttingCopyBar() const
{
    if (CopyOtherBar) {
        const TEndJoint *record = CopyOtherBar->EndJoint(CopyOtherPoint).second;
        const TEndJoint *own = CopyBar->EndJoint(CopyPoint).second;
        // The other bar is chosen only when it alone has flags 2. After SetMechanical at a corner
        // that is the other bar, and after one SwapDirection it is CopyBar.
        if (record && record->Flags == 2 && !(own && own->Flags == 2))
            return CopyOtherBar;
    }
    return CopyBar;
}

bool TJointEdit::Apply(std::optional<int32_t> connectorId, const TWoodJointInput *wood)
{
    // This must be read before anything is written, since the result is the difference from it.
    const TJointState before = State();
    if (!JointBar)
        return false;
    const auto copyEnd = [](TImpost *from, TGeoPoint *fromEnd, TImpost *to, TGeoPoint *toEnd) {
        const auto [fromKind, fromRecord] = from->EndJoint(fromEnd);
        const auto [toKind, toRecord] = to->EndJoint(toEnd);
        if (!fromKind || !toKind)
            return;
        *toKind = *fromKind;
        *toRecord = *fromRecord;
    };
    if (CopyBar) {
        if (connectorId)
            for (const auto &[bar, end] : {std::pair{CopyBar, CopyPoint}, std::pair{CopyOtherBar, CopyOtherPoint}}) {
                TEndJoint *record = bar ? bar->EndJoint(end).second : nullptr;
                // Bit 2 is set in both 2 and 3, so an abutting corner end and the resting end of a
                // T joint take the connector, while ends with flags 0 or 1 keep theirs. It is
                // written to the copy first so that copyEnd carries it over with the record.
                if (record && (record->Flags & 2)) {
                    record->ConnectorId = *connectorId;
                    record->Flags |= JointFlag::ConnectorChosen;
                }
            }
        copyEnd(CopyBar, CopyPoint, JointBar, JointPoint);
        if (OtherBar && CopyOtherBar)
            copyEnd(CopyOtherBar, CopyOtherPoint, OtherBar, OtherPoint);
    }
    if (Material == 'W' && wood) {
        TEndMachining *own = WoodRecord(JointBar, JointPoint);
        TEndMachining *other = WoodRecord(OtherBar, OtherPoint);
        const auto both = [own, other](auto &&set) {
            for (TEndMachining *record : {own, other})
                if (record)
                    set(*record);
        };
        // Clearing first means a choice sets only the fields it uses: Hand leaves Param at 0, and
        // PinLug leaves both at 0.
        both([](TEndMachining &r) { r.Allowance = r.Param = 0; });
        const auto number = [](const QString &text) { return int32_t(vh::text::leadingInt(text)); };
        switch (wood->Choice) {
        case TWoodJointChoice::Hand:
            both([&](TEndMachining &r) {
                r.Kind = 1;
                r.Allowance = number(wood->HandAllowance);
            });
            break;
        case TWoodJointChoice::ContraProfile:
            both([&](TEndMachining &r) {
                r.Kind = 2;
                // With NoMachining set, a Delta of 12 gives allowance 12 and Param 1; otherwise
                // Delta is ignored and both are 0.
                r.Allowance = wood->NoMachining ? number(wood->Delta) : 0;
                r.Param = wood->NoMachining ? 1 : 0;
            });
            break;
        case TWoodJointChoice::Mitre:
            both([&](TEndMachining &r) {
                r.Kind = 3;
                r.Param = wood->MillingId;
            });
            // A mitre shares the milling operation, but each end has its own allowance, so these
            // are set outside both and need their own null tests.
            if (own)
                own->Allowance = number(wood->Allowance1);
            if (other)
                other->Allowance = number(wood->Allowance2);
            break;
        case TWoodJointChoice::PinLug:
            both([](TEndMachining &r) { r.Kind = 4; });
            break;
        }
    }
    // The bars are set again only after their records are final, and the owner's planes are
    // rebuilt after the bars.
    JointBar->SetAxis(JointBar->b, JointBar->e);
    if (OtherBar)
        OtherBar->SetAxis(OtherBar->b, OtherBar->e);
    if (TMainFrame *owner = JointBar->Owner) {
        owner->RebuildPlanes();
        owner->MatchSashPlanes();
    }
    // Changes that were tried and then taken back give false, although the bars have been set
    // again.
    return !(State() == before);
}
