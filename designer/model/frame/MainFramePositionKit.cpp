// The saved kit of an order position: the hardware lines of every sash and the material lines of
// every frame written as the position's rows, and a sash's hardware lines read back when its
// frame is rebuilt.
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/util/BufData.h"
#include "designer/util/DescrUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <utility>

namespace {

// How one material slot's lines become rows.
enum class TDopColumns : uint8_t {
    Plain,    // beads and gaskets, reinforcement, sash gaskets
    Profiled, // extra profiles and other elements: width, angles, exact length, end profiles
    Drainage, // drainage caps: outside the window, no length
};

struct TDopSlot {
    TMainFrame::TMaterialSlot Slot;
    TDopColumns Columns;
};

// The saved slots in the order their rows are written; the fifth slot is not saved.
constexpr TDopSlot SavedSlots[] = {
    {TMainFrame::BeadSlot, TDopColumns::Plain},        {TMainFrame::ReinforcementSlot, TDopColumns::Plain},
    {TMainFrame::GasketSlot, TDopColumns::Plain},      {TMainFrame::ExtraProfileSlot, TDopColumns::Profiled},
    {TMainFrame::DrainageSlot, TDopColumns::Drainage}, {TMainFrame::OtherSlot, TDopColumns::Profiled},
};

// The kind group of the sash, with 64 added for a sash hinged on the left.
int32_t OpenTypeCode(TFrameKind kind)
{
    return GetFrameKindGroup(kind) + (GetFrameKindSides(kind) == QLatin1String("L") ? 64 : 0);
}

// The info line of a stored hardware line: the handle names its colour.
QString InfoLineOf(THardwareLookup *module, int32_t componId, int32_t handleId)
{
    const TFurComponentInfo info = module ? module->FurComponentInfo(componId) : TFurComponentInfo{};
    QString text = info.Descr;
    if (componId == handleId)
        text += QStringLiteral(" (") + info.ColorDescr + QLatin1Char(')');
    return text + QStringLiteral(" - ") + info.Art;
}

} // namespace

void TMainFrame::SavePositionKit(int32_t winId, int32_t &number)
{
    const int32_t openType = OpenTypeCode(KindCode);
    if (FurDM)
        for (size_t i = 0; i < FurLines.size(); ++i) {
            const TWorkLine &line = FurLines[i];
            const int32_t zone = i < FurLineZones.size() ? FurLineZones[i] : 0;
            FurDM->SaveFurnituraRow(winId, number, line.ElemId, line.Quantity, line.Purchase, line.Sale, zone,
                                    openType);
        }
    if (!FurLines.empty())
        LogFrame(this, QStringLiteral("Cохранено %1 элементов фурнитуры").arg(FurLines.size()), winId);

    const TDesignWindow *window = GetActiveForm();
    if (!window || (window->BlockState() & TDesignWindow::BlockKeepsNoMaterials)) {
        LogFrame(this, QStringLiteral("Комлектация окна не сохранялась"), winId);
    } else {
        if (Materials[ReinforcementSlot].empty())
            LogFrame(this, QStringLiteral("Нет комлектации окна"), winId);
        const int32_t orderId = MainWindow ? MainWindow->OrderId() : 0;
        const int32_t workshop = GetRootFrame(this)->Workshop;
        const QString paintVariant = GetDescrVariant(PaintText, GetOpeningSideFlag());
        const TWoodColors woodColors = GetWoodColors();
        const bool wooden = WoodKind() != TWoodKind::None;
        for (const TDopSlot &slot : SavedSlots)
            for (const TWorkLine &line : Materials[slot.Slot]) {
                // A line the reference data gave no element (a drainage cap without one) is
                // kept in its slot but is no row.
                if (line.ElemId == 0 || !FurDM)
                    continue;
                const bool profiled = slot.Columns == TDopColumns::Profiled;
                TDopItem item;
                item.ElemId = line.ElemId;
                item.Cnt = line.Quantity;
                item.Length = slot.Columns == TDopColumns::Drainage ? 0 : line.Quantity;
                item.Width = profiled ? static_cast<int32_t>(line.DecorWidth) : 0;
                item.CostZkup = line.Purchase;
                item.CostProd = line.Sale;
                item.Purp = line.Purpose;
                if (slot.Slot == BeadSlot)
                    item.Kras = line.Purpose.contains(QLatin1String("UPLS")) ? QString() : paintVariant;
                else if (slot.Slot != GasketSlot)
                    item.Kras = line.Color;
                item.InWin = slot.Columns != TDopColumns::Drainage;
                item.WShop = workshop;
                if (wooden && slot.Slot == ReinforcementSlot && line.Purpose.contains(QLatin1String("KRAS")))
                    item.WoodColorId = woodColors.Outside.ColorId;
                TDopPlace place;
                if (profiled) {
                    item.Angle1 = line.Angle1;
                    item.Angle2 = line.Angle2;
                    place.ProfBegin1 = line.ProfilesB[0];
                    place.ProfBegin2 = line.ProfilesB[1];
                    place.ProfEnd1 = line.ProfilesE[0];
                    place.ProfEnd2 = line.ProfilesE[1];
                    place.BeadId = line.GlassProfile;
                    place.BeadSide = line.Face;
                }
                FurDM->SaveDopsEx(orderId, winId, item, line.Group, profiled ? line.ExactLength : 0, place, QString(),
                                  0);
            }
    }

    for (TMainFrame *sash : Sashes) {
        ++number;
        sash->SavePositionKit(winId, number);
    }
}

TKitKey TMainFrame::SashKitKey(const TSashExtents &extents) const
{
    const auto handleHeight = static_cast<int32_t>(vh::text::roundTo(extents.HandleHeight, 0));
    const int32_t stulpId = StulpStrip ? StulpStrip->StulpId : 0;
    return MakeKitKey(FurGroup, extents, HandleId, OverlayColorId, ExtraColorId, stulpId, extents.CoverStrip == 1,
                      extents.Stulp == 1, FrameProf.ID, KindCode, HandleMode, handleHeight);
}

void TMainFrame::LoadPositionKit(const TSaveFrame *saved)
{
    TMainFrame *root = GetRootFrame(this);
    const bool sash = KindCode != TFrameKind::Outer;
    int32_t number = 0;
    if (sash && !FindSashOrdinal(root, this, number))
        number = 0;
    TDesignWindow *window = GetActiveForm();
    const bool offer = MainWindow && MainWindow->IsCommPropOpen();

    // The position's stored rows of the sash; false when the position has no window row, the
    // lines then kept as they were.
    const auto loadStoredRows = [&] {
        QVector<TStoredFurRow> rows;
        if (!FurDM || !MainWindow ||
            !FurDM->ReadSashFurnitura(MainWindow->OrderId(), window->PositionNumber(), number, rows))
            return false;
        std::vector<TWorkLine> lines;
        std::vector<int32_t> zones;
        QStringList texts;
        QList<int32_t> components;
        for (const TStoredFurRow &row : rows) {
            if (IsKitRowSwitchedOff(row.ComponId))
                continue;
            TWorkLine line;
            line.ElemId = row.ComponId;
            line.Sale = row.CostProd;
            line.Purchase = row.CostZkup;
            line.Quantity = static_cast<int32_t>(std::lround(row.Count));
            lines.push_back(line);
            zones.push_back(row.Zone);
            texts << InfoLineOf(FurDM, row.ComponId, HandleId);
            components << row.ComponId;
        }
        FurLines = std::move(lines);
        FurLineZones = std::move(zones);
        InfoLines = texts;
        InfoLineComponents = components;
        return true;
    };

    if (FrameFlags & 1) {
        if (!window)
            return;
        if (!offer) {
            loadStoredRows();
        } else if (saved) {
            QByteArray stream;
            bool replaced = false;
            try {
                replaced = TBufData(saved->Extras).GetBlob(KeyFurnitureLines, stream) && ReadFurnitureLines(stream);
            } catch (const vh::bin::FormatError &) {
                replaced = false; // damaged extras hold no lines
            }
            if (replaced) {
                InfoLines.clear();
                InfoLineComponents.clear();
                for (const TWorkLine &line : FurLines) {
                    InfoLines << InfoLineOf(FurDM, line.ElemId, HandleId);
                    InfoLineComponents << line.ElemId;
                }
            }
        }
        root->FurListChanged = 1;
    } else if (sash && !offer) {
        // The key the next check compares with, so that an unchanged sash is not asked again.
        TSashExtents extents;
        GetExtents(extents, 0);
        if (KindCode == TFrameKind::Transom) {
            std::swap(extents.HandleSide, extents.Bottom);
            std::swap(extents.HingeSide, extents.Top);
        }
        KitKey = SashKitKey(extents);
        if (window && loadStoredRows())
            root->FurListChanged = 1;
    }
    if (window && sash && InfoLines.isEmpty())
        SetFurInfo(QStringLiteral("Отсутствует фурнитура на створку"), true);
}
