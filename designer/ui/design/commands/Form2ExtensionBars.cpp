// The opening menu's wooden extension bar commands: extension bars laid along a side by the
// user's dialog choice, and a fixed opening brought flush with the sash beside it.
#include "designer/core/ProfileLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <optional>

namespace {

// The profile type both commands below pass when they look up an extension bar profile.
constexpr int32_t ExtensionProfileType = 18;

const QString WrongHeightText = QStringLiteral("Введено не правильное значение высоты доборников!");

// How far the side's bar reaches into the opening beyond the frame's overall size, mm: the
// depth its milling cuts on that side, and for a split impost the part on that side.
double SideBarOffset(const TImpost &bar, int32_t side)
{
    // A bar that is not wooden gives null here and one that is not split gives null below; each
    // then adds 0 to the offset.
    const TWImpost *w = AsWooden(&bar);
    const TWSepImpost *split = AsSplit(&bar);
    return (w ? w->MillingOfSide(side == 2).DepthTrans : 0) + (split ? split->PartDistance(side == 1) : 0);
}

// A pair of the fixed-opening alignment: the parent's bar under a sash side, the sash bar on it,
// the sash opening's vertex at the side's start and the fixed opening's side on the bar.
struct TFacingPair {
    // Never null in a pair made by FacingPairs, which skips bars that are not wooden. Both
    // pointers refer to bars owned by their frames.
    TWImpost *Base = nullptr;
    TImpost *SashBar = nullptr;
    TGeoPoint Vertex;
    TGeoPoint D, E;
};

// Walks the sides of the host opening and, for each, looks for a wooden bar of the parent that
// holds both ends of the side. It then takes the first side of the fixed opening lying on the same
// bar. An empty result means the two openings share no such bar.
std::vector<TFacingPair> FacingPairs(const TPlane &hostPlane, const TMainFrame &sash, const TMainFrame &parent,
                                     const TPlane &fixed)
{
    std::vector<TFacingPair> pairs;
    const qsizetype count = hostPlane.Vertices.size();
    for (qsizetype i = 0; i < count; ++i) {
        const TGeoPoint p = hostPlane.CornerAt(i);
        // The modulo closes the outline: with four corners, side 3 runs from corner 3 back to
        // corner 0.
        const TGeoPoint q = hostPlane.CornerAt((i + 1) % count);
        for (TImpost *c : parent.Bars) {
            TWImpost *base = AsWooden(c);
            // The sash's bars are taken in the order of the sides of its opening.
            if (!base || i >= sash.Bars.size() || !c->ContainsPoint(p) || !c->ContainsPoint(q))
                continue;
            const qsizetype n = fixed.Vertices.size();
            for (qsizetype j = 0; j < n; ++j) {
                const TGeoPoint d = fixed.CornerAt(j);
                const TGeoPoint e = fixed.CornerAt((j + 1) % n);
                // Both openings have to lie on the same side of the bar's axis; a fixed opening
                // across the bar touches it too but is not beside the sash.
                if (c->ContainsPoint(d) && c->ContainsPoint(e) && c->SideOfAxis(d) == c->SideOfAxis(p)) {
                    pairs.push_back({base, sash.Bars[i], p, d, e});
                    // Ends the search for this bar only. Another bar of the parent holding the
                    // same side can still give a pair of its own.
                    break;
                }
            }
        }
    }
    return pairs;
}

} // namespace

// Finds the bar under the point where the menu was opened, lets the user choose, checks the size
// against the depth there and lays the bars. Each refusal returns before anything is changed.
void TForm2::N59Click()
{
    TPlane *plane = TagOf<TPlane>(FPopupMenu1->Tag);
    if (!plane || !plane->Owner || !Dialogs)
        return;
    const QPoint client = mapFromGlobal(FPopupMenu1->PopupScreen);
    int32_t side = 0;
    double depth = 0;
    // Fills in side and depth by reference, and both are used in the checks below. A null result
    // means there is no bar near the point.
    TImpost *bar = plane->EdgeBarAt(client.x(), client.y(), side, depth);
    if (!bar)
        return;
    const std::optional<TExtensionBarChoice> choice = Dialogs->ChooseExtensionBars(this, *bar, side == 1);
    if (!choice)
        return;
    TWFrame *root = AsWoodenFrame(GetRootFrame(plane->Owner));
    // The undo state is saved first, right before the change, so a cancelled or refused choice
    // leaves no undo step behind. The opening is found again from the same client point.
    const auto lay = [&](int count, bool total, double size, bool byWidth, double width) {
        SaveUndoState();
        if (root)
            root->SetManualFlags(TWFrame::ManualExtensionBars);
        plane->AddExtensionBars(client.x(), client.y(), count, total, size, byWidth, width);
    };
    using TMode = TExtensionBarChoice::TMode;
    switch (choice->Mode) {
    case TMode::Pieces:
        // The pieces are stacked, so their sum has to fit: 3 pieces of 40 need 120 and are refused
        // at a depth of 100. A sum equal to the depth is accepted.
        if (choice->Count * choice->Height > depth) {
            ShowMsg(WrongHeightText, vh::ui::MbOk);
            return;
        }
        lay(choice->Count, false, 0, choice->HeightSet, choice->Height);
        break;
    case TMode::InsideLight:
        if (choice->TotalHeight > depth) {
            ShowMsg(WrongHeightText, vh::ui::MbOk);
            return;
        }
        // A count of 0 with total set to true hands over one overall size instead of a number of
        // pieces.
        lay(0, true, choice->TotalHeight, false, 0);
        break;
    case TMode::FromFrameSize: {
        // The entered size is measured from the frame, so the part the bar itself takes up is
        // subtracted. An entry of 150 with an offset of 30 leaves 120, and that is what is checked
        // and laid.
        const double height = choice->TotalHeight - SideBarOffset(*bar, side);
        TMainFrame &frame = *plane->Owner;
        const int32_t profile =
            frame.WoodDM
                ? frame.WoodDM->GetProfForSizeOrWarn(frame.ProfSysId, int32_t(frame.OpeningType), ExtensionProfileType)
                : 0;
        // A missing lookup module gives profile 0 as well, so both cases end in the same message.
        if (profile == 0 || !frame.OVBase) {
            ShowMsg(QStringLiteral("Не настроены доборники!"), vh::ui::MbOk);
            return;
        }
        TProfileRecord record;
        frame.OVBase->GetProfDescr(profile, record);
        // The height has to lie between the profile's GABAR and the available depth, both limits
        // included.
        if (height < record.GABAR || height > depth) {
            ShowMsg(WrongHeightText, vh::ui::MbOk);
            return;
        }
        lay(0, true, height, false, 0);
        break;
    }
    }
    RedrawConstruction();
}

// Needs exactly two selected objects, both openings, one in a sash and one directly in an outer
// frame. It pairs their facing sides and adds an extension bar on the fixed side of each pair.
void TForm2::N65Click()
{
    const QList<TPlane *> planes = SelectedPlanes();
    if (SelectedObjectCount() != 2 || planes.size() != 2 || !planes[0]->Owner || !planes[1]->Owner)
        return;
    const bool firstInSash = planes[0]->Owner->KindCode != TFrameKind::Outer;
    const bool secondInSash = planes[1]->Owner->KindCode != TFrameKind::Outer;
    // Equal values mean both openings are in sashes or neither is, so there is no sash to align a
    // fixed opening with.
    if (firstInSash == secondInSash)
        return;
    const TPlane &inSash = *planes[firstInSash ? 0 : 1];
    const TPlane &fixed = *planes[firstInSash ? 1 : 0];
    const TMainFrame &sash = *inSash.Owner;
    TMainFrame *parent = sash.ParentFrame;
    if (!parent || !sash.OwnPlane)
        return;
    // The opening of the parent that the sash fills, recognised by the vertices it shares with the
    // sash's own plane. Without it there are no pairs and the message is shown.
    const TPlane *host = nullptr;
    for (const TPlane *p : parent->Planes)
        if (p->SharesVertices(sash.OwnPlane.get())) {
            host = p;
            break;
        }
    const std::vector<TFacingPair> pairs = host ? FacingPairs(*host, sash, *parent, fixed) : std::vector<TFacingPair>{};
    if (pairs.empty()) {
        ShowMsg(QStringLiteral("Выбранные просветы не могут быть выравнены!!!"), vh::ui::MbOk);
        return;
    }
    for (const TFacingPair &pair : pairs) {
        // The width is worked out per pair from the two bars, and the profile is then chosen to
        // suit it, so different sides may get different profiles.
        const double width = pair.Base->ExtensionWidth(pair.SashBar);
        const int32_t profile = parent->WoodDM
                                    ? parent->WoodDM->GetProfForSize(parent->ProfSysId, int32_t(parent->OpeningType),
                                                                     ExtensionProfileType, static_cast<float>(width))
                                    : 0;
        if (profile == 0)
            return;
        // D and E bound the new bar along the fixed opening's side. The flag tells whether that
        // side lies at -1 of the base bar's axis.
        TWImpost *made =
            pair.Base->AddExtensionBar(pair.D, pair.E, pair.Base->SideOfAxis(pair.D) == -1, true, width, profile);
        // Records which bar the extension was laid on; AddExtensionBar may return null, and then
        // there is nothing to link.
        if (made)
            made->LinkedBar = pair.Base;
    }
}
