// A frame tree rebuilt from its snapshot: what can be recomputed (outlines, openings, settings,
// handle positions) is, the rest (points, links, glass, exclusions, overrides, muntins, header
// values) is restored.
#include "designer/core/ColorLookup.h"
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Points.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/muntin/ShprosSnapshot.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/util/BufData.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <map>

namespace {

// Turns a saved frame record into a live frame tree. CreateFromSvFrame checks the record, makes a
// frame of the recorded material and hands over to RebuildFromSvFrame, which fills in one frame
// and then calls itself for each sash. The order of steps matters: bars are all made before links
// by index are resolved, linked bars are placed before openings are built from them, and glass is
// given out once the openings exist. Saved bars are matched by position in the record, saved
// openings by the point of their first vertex.
const QString NoParentPlaneText =
    QStringLiteral("Нарушение целостности конструкции.\nОтсутствует родительская поверхность для створки.");

// Every field counts, the set flag, unit id, costs and comment too.
bool SameGlass(const TGlassDescr &a, const TGlassDescr &b)
{
    return TGlassDescr::Equals(a, b) && a.IsSet == b.IsSet && a.IdGlass == b.IdGlass && a.CostZkup == b.CostZkup &&
           a.CostProd == b.CostProd && a.Trans == b.Trans && a.ProvSet == b.ProvSet && a.IdShtpRes == b.IdShtpRes &&
           a.IdShtpClr == b.IdShtpClr;
}

} // namespace

// The integrity check runs once here, as sashes enter RebuildFromSvFrame directly. When the
// rebuild fails, the partly filled frame is destroyed on return and the caller gets null. The
// glass argument counts only with keepGlass set, where it is compared with each stored glass to
// find the common one.
std::unique_ptr<TMainFrame> TMainFrame::CreateFromSvFrame(TSaveFrame &saved, TDesignWindow *owner, TMainFrame *parent,
                                                          uint8_t keepGlass, TGlassDescr glass,
                                                          const TDataModuleSet *modules)
{
    if (!IsSvFrameTreeIntact(saved)) {
        ShowSnapshotDamaged();
        return nullptr;
    }
    const FloatFlagsHold heldFlags;
    std::unique_ptr<TMainFrame> frame = NewFrameOfMaterial(saved.Flags);
    if (!frame->RebuildFromSvFrame(saved, owner, parent, keepGlass, glass, modules))
        return nullptr;
    return frame;
}

// The test for -1 is needed because that value has every bit set, so the mask alone would turn
// such a record into a TWAFrame. If both material bits are set, OtherMaterial wins, being tested
// first.
std::unique_ptr<TMainFrame> TMainFrame::NewFrameOfMaterial(int32_t savedFlags)
{
    // Records older than the material mask hold -1 and are plain.
    if (savedFlags != -1 && (savedFlags & SavedFlag::OtherMaterial))
        return std::make_unique<TWAFrame>();
    if (savedFlags != -1 && (savedFlags & SavedFlag::Wood))
        return std::make_unique<TWFrame>();
    return std::make_unique<TMainFrame>();
}

// Returns false in two cases: a sash whose parent has no opening, and a bar record that throws a
// format error. The record is not only read: its profile system may be changed on the way.
bool TMainFrame::RebuildFromSvFrame(TSaveFrame &saved, TDesignWindow *owner, TMainFrame *parent, uint8_t keepGlass,
                                    const TGlassDescr &glass, const TDataModuleSet *modules)
{
    // A sash whose parent has no opening at all has nowhere to go: nothing of it is made.
    if (parent && saved.ParentPlane != -1 && parent->Planes.isEmpty()) {
        ShowMsg(NoParentPlaneText, vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    const TBufData extras(saved.Extras);
    // Set after the early return above, so only the format error path and the normal end have to
    // clear it.
    Building = 1;
    SetDataModules(modules);
    HorzSizesKnown = VertSizesKnown = 1;
    HighlightedElement = std::monostate();
    ParentFrame = parent;

    // ---- Header. A wooden frame keeps its side flag, drainage and handle side at their defaults.
    const bool plain = WoodKind() == TWoodKind::None;
    Scale = saved.Scale;
    DisplayFlags = saved.DispFlags;
    HingeSign = saved.HingeSign;
    // Written back into the record, so the later calls that are given the record see system 2 as
    // well.
    if (saved.ProfSys == 3) // system 3 was merged into system 2
        saved.ProfSys = 2;
    ProfSysId = saved.ProfSys;
    FrameColorId = saved.FrameColorId;
    WindowType = static_cast<uint8_t>(saved.WindowType);
    KeptValue = saved.KeptValue;
    KindCode = static_cast<TFrameKind>(static_cast<uint8_t>(saved.Kind));
    PaintText = saved.PaintText;
    PaintParam = saved.PaintParam;
    SideFlag = saved.SideFlag == -1 || !plain ? 1 : static_cast<uint8_t>(saved.SideFlag);
    OpeningShape = static_cast<uint8_t>(saved.OpenShape);
    OpeningType = static_cast<TOpeningType>(static_cast<uint8_t>(saved.OpenType));
    FurSysId = saved.FurSys;
    BeadStyleId = saved.BeadStyle;
    KitText = saved.KitText;
    KitName = saved.KitName;
    OverlayColorId = saved.OverlayColorId;
    HandleId = saved.HandleId;
    Color2Id = saved.ColorId2;
    ExtraColorId = saved.ColorIdExtra;
    PaintedSides = saved.PaintSides;
    ColorsTaken = saved.ColorsTaken != 0 ? 1 : 0;
    FrameFlags = saved.Flags & SavedFlag::ManualKit ? 1 : 0;
    if (saved.Flags & SavedFlag::NetValid)
        OwnNet = saved.Flags & SavedFlag::OwnNet ? 1 : 0;
    OwnerForm = owner;
    const int32_t paintIds[4] = {saved.PaintId1, saved.PaintId2, saved.PaintId3, saved.PaintId4};
    for (int i = 0; i < 4; ++i)
        PaintIds[i] = paintIds[i] == -1 ? 0 : paintIds[i];
    if (!parent && plain) {
        // Two bits are stored and the lower one wins: 1 and 3 give mode 1, 2 gives mode 2, 0 gives
        // 0.
        const int32_t drainage = (saved.Flags >> SavedFlag::DrainageShift) & 3;
        DrainageMode = drainage & 1 ? 1 : drainage & 2 ? 2 : 0;
        if (owner && DrainageMode != 0)
            owner->SetDrainageChecks(DrainageMode);
    }
    ReverseHandle = plain ? (saved.Flags >> SavedFlag::ReverseHandleShift) & 3 : 0;

    // Needs WindowType from the header, which decides how much is taken off the profile's GABAR.
    LoadSavedFrameProfile(saved.FrameProfId);

    // ---- Bars, in record order, of the frame's material.
    try {
        // Record order must be kept: Bars[i] has to belong to saved.Imposts[i], because links,
        // markers and overrides all find bars by that position.
        for (TSaveImpost &record : saved.Imposts) {
            if (record.ProfType == TDImpost::DecorRole)
                Bars.append(TDImpost::CreateFromSaved(this, record));
            else
                Bars.append(NewBarFromSaved(record));
        }
    } catch (const vh::bin::FormatError &) {
        // For a sash, the parent's loop then removes it and goes on with the next one; for the
        // root, CreateFromSvFrame returns null.
        Building = 0;
        ShowSnapshotDamaged();
        return false;
    }
    for (qsizetype i = 0; i < Bars.size(); ++i)
        Bars[i]->RestorePairedNeighbours(saved.Imposts[size_t(i)]);
    RestoreBarLinks(saved);
    RestoreOwnBarFields(saved);
    RestoreMarkers(saved, true);

    PlaceRestoredBars();
    TakeKitSettings();
    RebuildPlanes();
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost && bar->ProfType == TDImpost::DecorRole) {
            // Decorative imposts are moved only now that the openings exist; the axis is set from
            // b and e as they stand after the move.
            bar->Move();
            bar->SetAxis(bar->b, bar->e);
        }

    // ---- The own plane, from the first vertex on the first bar's parent bar.
    if (parent && saved.ParentPlane != -1) {
        // The index may lie outside the parent's list. The last opening then stands in after a
        // message; there is one, as an empty list was turned away at the top.
        TPlane *source = parent->Planes.value(saved.ParentPlane);
        if (!source) {
            ShowMsg(NoParentPlaneText, vh::ui::MbOk | vh::ui::MbIconError);
            source = parent->Planes.last();
        }
        OwnPlane = TPlane::CreateCopy(*source);
        const qsizetype n = OwnPlane->Vertices.size();
        // These entries keep their default values if the first bar has no parent bar or no side of
        // the opening touches it.
        OwnPlaneVertices = QList<TPlaneVertex>(n);
        TImpost *parentBar = Bars.isEmpty() ? nullptr : Bars[0]->ParentBars.value(0);
        for (qsizetype k = 0; parentBar && k < n; ++k)
            if (parentBar->TouchesBar(OwnPlane->CornerAt(k), OwnPlane->CornerAt(k + 1), parentBar)) {
                // Rotates the list to start at the side found: with n = 4 and k = 3 the vertices
                // are taken in the order 3, 0, 1, 2. OwnPlane keeps its own order.
                for (qsizetype i = 0; i < n; ++i)
                    OwnPlaneVertices[i] = OwnPlane->Vertices[(k + i) % n];
                break;
            }
    }
    if (owner)
        RestoreOwnFrameFields(extras);
    if (owner && !parent)
        owner->TakeFramePaint(PaintText, PaintParam);

    // ---- Glass of the planes that match a stored plane's first vertex.
    QByteArray beadExcluded, beadGlass, excluded;
    extras.GetBlob(KeyBeadExcludedPlanes, beadExcluded);
    const bool hasBeadGlass = extras.GetBlob(KeyBeadExcludedGlass, beadGlass);
    extras.GetBlob(KeyExcludedPlanes, excluded);
    // Keyed by plane index plus 1, so that 0 can mean no glass in the override records below. If
    // several openings match one saved plane, the last one stays in the map.
    std::map<int32_t, const TGlassDescr *> glassByNumber;
    for (size_t p = 0; p < saved.Planes.size(); ++p) {
        if (saved.Planes[p].Vertices.empty())
            continue;
        const TSavePlane::TInfPnt &first = saved.Planes[p].Vertices.front();
        // The exclusion lists hold one byte per plane index. The p < 256 tests below keep index
        // 256 from wrapping to 0 and matching the first plane.
        const char index = static_cast<char>(p);
        for (TPlane *plane : OpeningsOfSavedPlane(saved, p)) {
            TGlassDescr descr;
            bool common = false;
            if (keepGlass) {
                descr = first.Glass;
                // Compared before the provider, colour and bead are filled in below, so the stored
                // values decide.
                common = SameGlass(descr, glass);
            } else if (OVBase) {
                descr = OVBase->LoadGlassDescr(first.IdGlass);
            }
            if (const qsizetype at = p < 256 ? beadExcluded.indexOf(index) : -1; at >= 0) {
                plane->BeadExcluded = 1;
                if (hasBeadGlass) {
                    // The two blobs run in parallel: if beadExcluded lists planes 1, 4 and 6,
                    // plane 6 is at position 2 and its glass starts at 2 * CompactSize.
                    vh::bin::BinaryReader in(beadGlass.mid(at * TGlassDescr::CompactSize, TGlassDescr::CompactSize));
                    InitDescrFromSaved(descr, in);
                }
            }
            if (p < 256 && excluded.contains(index))
                plane->Excluded = 1;
            // The saved id is set again here because the descriptor may have come from the
            // database or the bead blob.
            descr.IdGlass = first.IdGlass;
            // A caller that supplies a list collects the ids itself, and the main window's order
            // list is then left alone.
            if (modules && modules->ClaimedGlassIds)
                modules->ClaimedGlassIds->push_back(first.IdGlass);
            else if (MainWindow)
                MainWindow->RemoveOrderGlassId(first.IdGlass);
            if (descr.IdProv != 0) {
                descr.ProvSet = 1;
            } else {
                descr.ProvSet = 0;
                if (OVBase)
                    descr.IdProv =
                        OVBase->FindGlassProvider(descr.PckTp, descr.GlsSz, descr.GlsTp, descr.FlrSz, descr.FlrTp);
            }
            // A bead colour in the record wins even when the rest of the glass was loaded from the
            // database; otherwise it follows the inner colour of the frame.
            if (first.Glass.IdShtpClr != 0) {
                descr.IdShtpClr = first.Glass.IdShtpClr;
            } else if (ColorDM) {
                int32_t inner = 0, sides = 0, body = 0, outer = 0;
                ColorDM->GetColorParts(FrameColorId, inner, sides, body, outer);
                descr.IdShtpClr = ColorDM->GetSameSidesColor(inner);
            }
            // A bead found this way for a sash also becomes the frame's own bead. The fallback,
            // for a root or a failed selection, changes the descriptor alone.
            if (parent && SelectBeadForGlass(descr, true)) {
                BeadId = descr.IdShtp;
                BeadResId = descr.IdShtpRes;
            } else if (FurDM) {
                if (const std::optional<TBeadChoice> bead = FurDM->SelectShtapik(
                        descr.GetThickness(), BeadStyleId, WoodKind() == TWoodKind::None, ProfSysId, descr.IdShtpClr)) {
                    descr.IdShtp = bead->ShtapId;
                    descr.IdShtpRes = bead->RezId;
                }
            }
            plane->SetGlassDescr(descr);
            // The address is taken from the plane, because descr ends with this pass while the
            // overrides keep the pointer.
            glassByNumber[static_cast<int32_t>(p + 1)] = plane->GetGlassDescr();
            if (common) {
                CommonGlass = descr;
                CommonGlass.IsSet = 1;
            }
        }
    }

    // ---- The switched-off work elements; a switched-off bar leaves the window's list.
    QByteArray overrides;
    extras.GetBlob(KeyOverrides, overrides);
    vh::bin::BinaryReader in(overrides);
    // Each record is read as six int32 values in this fixed order; the division ignores an
    // incomplete record at the end.
    for (qsizetype i = 0; i < overrides.size() / OverrideRecordSize; ++i) {
        TWorkElem elem;
        elem.Frame = this;
        elem.Kind = in.i32();
        elem.ElemId = in.i32();
        elem.Extra = in.i32();
        elem.Excluded = in.i32() != 0 ? 1 : 0;
        const int32_t barNumber = in.i32();
        const int32_t glassNumber = in.i32();
        if (const auto g = glassByNumber.find(glassNumber); glassNumber != 0 && g != glassByNumber.end())
            elem.Owner = g->second;
        // Stored numbers count bars from 1.
        if (TImpost *bar = Bars.value(qsizetype(barNumber) - 1)) {
            // Replaces a glass owner set just above, so a bar wins when both numbers resolve.
            // Number 1 is Bars[0]; number 0 gives index -1 and no bar.
            elem.Owner = bar;
            if (elem.Excluded)
                bar->RemoveListItem();
        }
        Overrides.push_back(elem);
    }

    QByteArray subPositions;
    if (owner && extras.GetBlob(KeySubPositions, subPositions) && !subPositions.isEmpty())
        if (const std::optional<std::vector<TSaveFrame>> records = ReadSvFrameBlock(subPositions))
            for (size_t n = 0; n < records->size(); ++n)
                owner->AddSubPosition(static_cast<int32_t>(n + 1), (*records)[n]);

    SashNumber = saved.SashNumber;
    SubProf.ID = saved.SubProfId;
    if (owner && saved.SubProfId != -1) {
        owner->CheckSubProfile();
        if (OVBase)
            OVBase->GetProfDescr(saved.SubProfId, SubProf);
    }
    LoadPositionKit(&saved);

    const int32_t fontHeight = owner ? 20 : MainWindow && MainWindow->LargePicture() ? 35 : 15;
    LabelFont.height = VertLabelFont.height = fontHeight;
    RestoreShpros(saved, *this);
    if (owner)
        owner->TakePaintIds(PaintIds);
    if (!parent) {
        extras.GetDouble(KeyExtraPrice, ExtraPrice);
        if (uint8_t flag = 0; extras.GetByte(KeyExtraPriceFlag, flag))
            ExtraPriceFlag = flag == 1 ? 1 : 0;
        if (int32_t value = 0; owner && extras.GetInt(KeyBlockValue, value))
            owner->SetBlockValue(value);
        if (owner)
            owner->ShowExtraPrice(ExtraPrice);
    }

    // ---- Sashes, each whole before the next.
    // A sash is listed while it is rebuilt, so that its kit finds its running number.
    for (TSaveFrame &record : saved.Sashes) {
        TMainFrame *sash = Sashes.append(NewEmptyFrame());
        // A sash that fails is taken off the list and destroyed, while its siblings are still
        // rebuilt and this frame still reports success.
        if (!sash->RebuildFromSvFrame(record, owner, this, keepGlass, glass, modules))
            Sashes.take(sash).reset();
    }
    // Left to the root, which gets here once the sashes at every depth are in place.
    if (!parent)
        LinkSashesToBars();
    SortImposts();
    const bool bulk = MainWindow && MainWindow->BulkLoad();
    if (!bulk)
        OnRecalcTimer();
    Building = 0;
    RebuiltFromSnapshot(saved);
    if (!parent && GetActiveForm() && !bulk && MainWindow)
        MainWindow->StepProgress();
    return true;
}

// Expects the bar links to be restored. The imposts find their neighbours in a pass of their own,
// so that no axis is set while some of them are still unconnected.
void TMainFrame::PlaceRestoredBars()
{
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost)
            bar->FindNeighbours();
    for (TImpost *bar : Bars)
        bar->SetAxis(bar->b, bar->e);
}

// Matches by point because RebuildPlanes makes the openings anew and their order need not follow
// the record. The result may be empty or hold several openings. The saved plane must have at least
// one vertex, which the caller checks.
QList<TPlane *> TMainFrame::OpeningsOfSavedPlane(const TSaveFrame &saved, size_t index) const
{
    QList<TPlane *> found;
    const TSavePlane::TInfPnt &first = saved.Planes[index].Vertices.front();
    for (TPlane *plane : Planes)
        if (plane->HasVertexAt(first.Point))
            found.append(plane);
    return found;
}

void TMainFrame::LoadSavedFrameProfile(int32_t profId)
{
    FrameProf = TProfileRecord();
    if (OVBase)
        OVBase->GetProfDescr(profId, FrameProf);
    // Set after the lookup, so the id holds even without a database. Then the window type narrows
    // GABAR: with GABAR 70 and W2 10, type 1 gives 60 and type 3 gives 50.
    FrameProf.ID = profId;
    if (WindowType == 1)
        FrameProf.GABAR -= FrameProf.W2;
    else if (WindowType == 3)
        FrameProf.GABAR -= 2 * FrameProf.W2;
}

// Neighbour indexes refer to this frame's bars, ParentBars indexes to those of the parent, whose
// bars are complete before its sashes are begun. An index that finds no bar leaves an end
// neighbour null and is skipped in the lists.
void TMainFrame::RestoreBarLinks(const TSaveFrame &saved)
{
    for (qsizetype i = 0; i < Bars.size(); ++i) {
        TImpost *bar = Bars[i];
        const TSaveImpost &record = saved.Imposts[size_t(i)];
        bar->Links.NeighbourB = Bars.value(record.NbB);
        bar->Links.NeighbourE = Bars.value(record.NbE);
        for (const int32_t index : record.Neighbours)
            if (TImpost *neighbour = Bars.value(index))
                bar->Links.Abutting.append(neighbour);
        if (ParentFrame)
            for (const int32_t index : record.ParentBars)
                if (TImpost *parentBar = ParentFrame->Bars.value(index))
                    bar->ParentBars.append(parentBar);
    }
}

// With handleModes set, markers of kind 3 are left out and a handle's flags are split into mode
// and remaining flags. Without it, both are restored as stored.
void TMainFrame::RestoreMarkers(const TSaveFrame &saved, bool handleModes)
{
    for (qsizetype i = 0; i < Bars.size(); ++i) {
        TImpost *bar = Bars[i];
        for (const TSaveConnection &c : saved.Imposts[size_t(i)].Connections) {
            TGeoPoint *anchor = bar->PointByIndex(c.PointIndex);
            if (!anchor || (handleModes && c.MarkerKind == 3))
                continue;
            auto marker = std::make_unique<TFittings>(bar);
            uint8_t flags = c.Flags;
            marker->PosMode = static_cast<uint8_t>(c.Mode);
            if (handleModes && c.MarkerKind == TFittings::Handle) {
                const uint8_t mode = (flags & TSaveConnection::HandleModeMask) >> TSaveConnection::HandleModeShift;
                flags &= uint8_t(~TSaveConnection::HandleModeMask);
                // One mode goes to marker, bar and frame, so with several handles the last sets
                // the frame's. The kit settings are taken after the mode is known and before the
                // height is worked out.
                bar->HandleMode = HandleMode = marker->PosMode = mode;
                TakeKitSettings();
                bar->HandleH = SavedHandleHeight(*bar, mode);
            }
            marker->MarkW = c.Value1;
            marker->MarkL = c.Value2;
            marker->Setup(static_cast<uint8_t>(c.MarkerKind), c.Point2, anchor, flags, Scale);
            bar->Fittings.append(std::move(marker));
        }
    }
}

// Gives the height in drawing units; millimetres are divided by the scale. In free mode a distance
// of 40, bar width 6, W2 20 and scale 10 give 40 + 3 + 2 = 45.
double TMainFrame::SavedHandleHeight(const TImpost &bar, uint8_t mode) const
{
    if (mode == TFittings::ModeFree) {
        // From the lower end (a horizontal bar: the right one); the frame profile's W2 is
        // millimetres like the kit's height.
        const bool vertical =
            std::fabs(static_cast<double>(bar.e.Y - bar.b.Y)) > std::fabs(static_cast<double>(bar.e.X - bar.b.X));
        // Y grows downwards, so the end with the larger Y is the lower one.
        const bool fromEnd = vertical ? bar.e.Y > bar.b.Y : bar.e.X > bar.b.X;
        return static_cast<double>(PntDistance(bar.HandlePnt, fromEnd ? bar.e : bar.b)) + bar.Width * 0.5 +
               FrameProf.W2 / bar.Scale;
    }
    // Other modes look the height up by the side length in whole millimetres, fractions cut off. A
    // kit height of 500 with W2 20 and scale 10 gives 52; without FurDM only W2 counts.
    const auto sideMm = static_cast<int32_t>(PntDistance(bar.b2, bar.e1) * bar.Scale);
    const Extended kit = FurDM ? FurDM->GetHandleHeight(FurGroup, sideMm) : 0;
    return static_cast<double>((kit + bar.Prof.W2) / bar.Scale);
}
