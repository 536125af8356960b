// The snapshot of a frame tree and its design stream record.
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/muntin/ShprosSnapshot.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace {

// The kinds of work element whose owner is the glass of an opening.
constexpr int32_t GlassElemKinds[] = {4, 9};

// Packs the frame's state into one word. For a top frame with drainage mode 2 and reverse handle
// 1, the always present NetValid gives 8, drainage 2 << 5 = 64 and the handle 1 << 7 = 128,
// together 200 before the material bits.
int32_t SavedFlags(const TMainFrame &f)
{
    int32_t flags = SavedFlag::NetValid;
    // A wooden frame says so without a window too, so that it is rebuilt wooden.
    if (f.WoodKind() == TWoodKind::Wood) {
        flags |= SavedFlag::Wood;
    } else if (f.WoodKind() == TWoodKind::WoodAluminium) {
        // The frame's own wood kind goes before the material of the window, and the window is
        // asked only when the frame has none. Without either, no material bit is set.
        flags |= SavedFlag::OtherMaterial;
    } else if (const TDesignWindow *window = f.GetActiveForm()) {
        const int32_t material = window->Material();
        flags |= material == 1 ? SavedFlag::Pvc : material == 2 ? SavedFlag::Wood : SavedFlag::OtherMaterial;
    }
    if (f.FrameFlags & 1)
        flags |= SavedFlag::ManualKit;
    if (f.OwnNet)
        flags |= SavedFlag::OwnNet;
    // Drainage is stored with the top frame only, while the reverse handle below is stored with
    // each frame. The masks keep both values within their two bits, so they can't spill into
    // neighbouring flags.
    if (!f.ParentFrame)
        flags |= (f.DrainageMode & 3) << SavedFlag::DrainageShift;
    flags |= (f.ReverseHandle & 3) << SavedFlag::ReverseHandleShift;
    return flags;
}

// The index of the last plane of the parent that the sash's own plane covers; -1 for none.
int32_t ParentPlaneIndex(const TMainFrame &f)
{
    if (!f.ParentFrame || !f.OwnPlane)
        return -1;
    // Runs from the end so that the first match found is the last one in the list: if planes 1 and
    // 3 both share the vertices, the result is 3.
    for (qsizetype i = f.ParentFrame->Planes.size() - 1; i >= 0; --i)
        if (f.OwnPlane->SharesVertices(f.ParentFrame->Planes[i]))
            return static_cast<int32_t>(i);
    return -1;
}

// Fills the plain values of the record; bars, planes, extras and sashes are added by
// SaveToSvFrame. Most fields are copied as they are, but ParentPlane and Flags are worked out by
// the helpers above.
void SaveHeader(const TMainFrame &f, TSaveFrame &s)
{
    s.Scale = f.Scale;
    s.DispFlags = f.DisplayFlags;
    s.ParentPlane = ParentPlaneIndex(f);
    s.HingeSign = f.HingeSign;
    s.WindowType = f.WindowType;
    s.ProfSys = f.ProfSysId;
    s.FrameProfId = f.FrameProf.ID;
    s.FrameColorId = f.FrameColorId;
    s.PaintSides = static_cast<uint8_t>(f.PaintedSides);
    s.ColorsTaken = f.ColorsTaken;
    s.ColorId2 = f.Color2Id;
    s.ColorIdExtra = f.ExtraColorId;
    s.KeptValue = f.KeptValue;
    s.FurSys = f.FurSysId;
    s.BeadStyle = f.BeadStyleId;
    s.OpenShape = f.OpeningShape;
    s.OpenType = static_cast<int32_t>(f.OpeningType);
    s.KitName = f.KitName;
    s.KitText = f.KitText;
    s.HandleId = f.HandleId;
    s.OverlayColorId = f.OverlayColorId;
    s.Kind = static_cast<int32_t>(f.KindCode);
    s.SubProfId = f.SubProf.ID;
    s.SashNumber = f.SashNumber;
    // Keeps only whether an item is set, not its id.
    s.SubProfFlag = f.SubProfItemId != 0 ? 1 : 0;
    s.Flags = SavedFlags(f);
    s.SideFlag = f.SideFlag;
    s.Reserved = -1;
    s.PaintText = f.PaintText;
    s.PaintParam = f.PaintParam;
    s.PaintId1 = f.PaintIds[0];
    s.PaintId2 = f.PaintIds[1];
    s.PaintId3 = f.PaintIds[2];
    s.PaintId4 = f.PaintIds[3];
}

// The planes with their vertices and glass; each glass is numbered by the first plane (from 1)
// that holds it.
void SavePlanes(const TMainFrame &f, TSaveFrame &s, QHash<const void *, int32_t> &glassNumbers)
{
    // Sized to the frame's list, so a plane keeps its index in the record. The plane indexes
    // stored in the extras rely on that.
    s.Planes.resize(static_cast<size_t>(f.Planes.size()));
    for (qsizetype i = 0; i < f.Planes.size(); ++i) {
        const TPlane *plane = f.Planes[i];
        for (const TPlaneVertex &vertex : plane->Vertices) {
            TSavePlane::TInfPnt v;
            // A vertex without a corner is still added, with default point and glass, so that the
            // number and order of the vertices stay those of the plane.
            if (vertex.Corner) {
                v.Point = *vertex.Corner;
                if (const TGlassDescr *glass = f.GetPlaneGlass(vertex.Corner)) {
                    v.IdGlass = glass->IdGlass;
                    v.Glass = *glass;
                }
            }
            v.HasGlass = 1;
            s.Planes[size_t(i)].Vertices.push_back(v);
        }
        // Numbers start at 1 because SaveOverrides writes 0 for no glass. A glass held by planes 0
        // and 2 keeps the number 1. The key is the address of the description, so the table is
        // good only within one save.
        if (const TGlassDescr *glass = plane->GetGlassDescr(); glass && !glassNumbers.contains(glass))
            glassNumbers.insert(glass, static_cast<int32_t>(i + 1));
    }
}

// The outer frame's values of the block window it is shown in.
void SaveBlockWindow(const TMainFrame &f, TBufData &extras)
{
    // The window is used without a null test; SaveToSvFrame calls this only when OwnerWindow is
    // set.
    const TDesignWindow *window = f.OwnerWindow;
    extras.SetBlob(KeyWindowParams, window->WriteParamsToStream());
    extras.SetBlob(KeyBlockSizeLines, window->SaveSizeLines());
    // A frame that has no item in the block gets neither key, which a reader can tell from a
    // stored position of 0, 0.
    if (const std::optional<QPointF> item = window->BlockItemPosition(&f)) {
        extras.SetDouble(KeyBlockItemX, item->x());
        extras.SetDouble(KeyBlockItemY, item->y());
    }
    extras.SetInt(KeyBlockValue, window->BlockValue());
    extras.SetBlob(KeyBlockConnectors, window->SaveConnectors());
    extras.SetInt(KeyBlockValue2, window->BlockValue2());
}

// The first frame of every sub-position of a commercial offer's main position, as a block; none
// unless every sub-position holds a frame.
std::optional<QByteArray> SubPositionsBlock(const TMainFrame &f)
{
    const TDesignWindow *window = f.GetOwnerForm();
    if (!MainWindow || !MainWindow->IsCommPropOpen() || !window || window->SubPositionNumber() != 0)
        return std::nullopt;
    const QList<TDesignWindow *> subs = window->SubPositions();
    if (subs.isEmpty())
        return std::nullopt;
    std::vector<TSaveFrame> frames;
    for (const TDesignWindow *sub : subs) {
        const QList<TMainFrame *> block = sub->BlockFrames();
        // One empty sub-position drops the whole block, since a skipped one would shift the places
        // of those after it.
        if (block.isEmpty())
            return std::nullopt;
        // The flag 1 keeps the saved frame from adding a sub-position block of its own. The
        // integrity check refuses such nesting.
        frames.push_back(block.first()->SaveToSvFrame(1));
    }
    vh::bin::BinaryWriter out;
    WriteSvFrameBlock(frames, out);
    return out.take();
}

// The planes whose own flag is set, one byte each: the plane's index.
QByteArray PlaneIndexes(const TMainFrame &f, uint8_t TPlane::*flag)
{
    // The member pointer chooses which flag is tested, so one loop serves both plane lists. An
    // index fits its byte up to 255.
    QByteArray indexes;
    for (qsizetype i = 0; i < f.Planes.size(); ++i)
        if (f.Planes[i]->*flag)
            indexes.append(static_cast<char>(i));
    return indexes;
}

// Writes one description for each byte of planes, in the same order. A plane without glass gets a
// default description, because the integrity check wants exactly CompactSize bytes per index.
QByteArray BeadExcludedGlass(const TMainFrame &f, const QByteArray &planes)
{
    vh::bin::BinaryWriter out;
    for (const char index : planes) {
        // The cast undoes the sign a char may have: index 200 can come back as -56 and would point
        // before the list without it.
        const TGlassDescr *glass = f.Planes[static_cast<uint8_t>(index)]->GetGlassDescr();
        (glass ? *glass : TGlassDescr()).WriteCompact(out);
    }
    return out.take();
}

// Six 4-byte integers per override make the 24 bytes of OverrideRecordSize; a field added here has
// to change that constant too, or the check refuses the data.
QByteArray SaveOverrides(const TMainFrame &f, const QHash<const void *, int32_t> &glassNumbers)
{
    vh::bin::BinaryWriter out;
    for (const TWorkElem &w : f.Overrides) {
        out.i32(w.Kind);
        out.i32(w.ElemId);
        out.i32(w.Extra);
        out.i32(w.Excluded ? 1 : 0);
        // The owner may be a glass and not a bar. The cast pointer is only compared with the list
        // and never followed, so a glass simply isn't found and gives 0, while the bar at index 0
        // gives 1.
        const qsizetype bar = f.Bars.indexOf(static_cast<const TImpost *>(w.Owner));
        out.i32(w.Owner && bar >= 0 ? static_cast<int32_t>(bar + 1) : 0);
        const bool glassKind =
            std::find(std::begin(GlassElemKinds), std::end(GlassElemKinds), w.Kind) != std::end(GlassElemKinds);
        out.i32(glassKind ? glassNumbers.value(w.Owner, 0) : 0);
    }
    return out.take();
}

} // namespace

// Builds the record of this frame and, by recursion, of its sashes. A flag of 0 lets a top frame
// add its sub-positions; a frame with a parent never looks at the flag.
TSaveFrame TMainFrame::SaveToSvFrame(uint8_t flag) const
{
    TSaveFrame s;
    SaveHeader(*this, s);
    s.Imposts.resize(static_cast<size_t>(Bars.size()));
    // Bars are stored at their list index, which is what the neighbour indexes inside the bar
    // records refer to.
    for (qsizetype i = 0; i < Bars.size(); ++i)
        Bars[i]->SaveToSvFrame(s.Imposts[size_t(i)]);
    QHash<const void *, int32_t> glassNumbers;
    // Has to run before the overrides are saved, as it fills the glass numbers they are written
    // with.
    SavePlanes(*this, s, glassNumbers);
    SaveShprosToSvFrame(s, *this);

    TBufData extras;
    if (!ParentFrame) {
        extras.SetDouble(KeyExtraPrice, ExtraPrice);
        extras.SetByte(KeyExtraPriceFlag, ExtraPriceFlag ? 1 : 0);
        if (ShownInOwnerWindow && OwnerWindow)
            SaveBlockWindow(*this, extras);
        if (flag == 0)
            if (const std::optional<QByteArray> subs = SubPositionsBlock(*this))
                extras.SetBlob(KeySubPositions, *subs);
    }
    // Both keys are written together or not at all: the check refuses glass without its list of
    // planes.
    if (const QByteArray planes = PlaneIndexes(*this, &TPlane::BeadExcluded); !planes.isEmpty()) {
        extras.SetBlob(KeyBeadExcludedPlanes, planes);
        extras.SetBlob(KeyBeadExcludedGlass, BeadExcludedGlass(*this, planes));
    }
    if (const QByteArray planes = PlaneIndexes(*this, &TPlane::Excluded); !planes.isEmpty())
        extras.SetBlob(KeyExcludedPlanes, planes);
    if (FrameFlags & 1)
        extras.SetBlob(KeyFurnitureLines, WriteFurnitureLines());
    if (!Overrides.empty())
        extras.SetBlob(KeyOverrides, SaveOverrides(*this, glassNumbers));
    // Comes before Serialize so that keys added there still get into the stored bytes.
    SaveOwnToSvFrame(extras);
    s.Extras = extras.Serialize();

    s.Sashes.reserve(static_cast<size_t>(Sashes.size()));
    for (const TMainFrame *sash : Sashes)
        s.Sashes.push_back(sash->SaveToSvFrame(0));
    return s;
}

void TMainFrame::SaveToStream(vh::bin::BinaryWriter &out) const { WriteSaveFrame(SaveToSvFrame(0), out); }

// A count, then 28 bytes per line (4 + 8 + 8 + 4 + 4), so two lines take 60 bytes. The zones are a
// separate list matched by index and may be shorter; a line beyond its end gets zone 0.
QByteArray TMainFrame::WriteFurnitureLines() const
{
    vh::bin::BinaryWriter out;
    out.i32(static_cast<int32_t>(FurLines.size()));
    for (size_t i = 0; i < FurLines.size(); ++i) {
        const TWorkLine &line = FurLines[i];
        out.i32(line.ElemId);
        out.f64(line.Sale);
        out.f64(line.Purchase);
        out.i32(line.Quantity);
        out.i32(i < FurLineZones.size() ? FurLineZones[i] : 0);
    }
    return out.take();
}
