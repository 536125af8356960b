// Loading a stored position into its window, adding a construction from a snapshot record, and
// the check whether a stored position has parts handed over to production.
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/block/BlockManager.h"
#include "libs/designreader/SvFrame.h"
#include "platform/dataset/DataSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <set>
#include <stdexcept>

namespace {

// The material mask of a record: SavedFlag::Pvc, Wood and OtherMaterial (wood-aluminium) bits;
// -1 in records older than the mask, which the loading reads as PVC.
constexpr int32_t NoMask = -1;

// The window material of a record's mask (1 PVC, 2 wood, 3 wood-aluminium); 0 for a mask naming
// none.
int32_t RecordMaterial(int32_t mask)
{
    if (mask == NoMask)
        return 1;
    if (mask & SavedFlag::OtherMaterial)
        return 3;
    return mask & SavedFlag::Wood ? 2 : mask & SavedFlag::Pvc ? 1 : 0;
}

// A record whose construction cannot be made: a damaged one.
class TNotBuildable : public std::runtime_error {
public:
    TNotBuildable() : std::runtime_error("construction cannot be built") {}
};

TOVBase &ReferenceModule()
{
    if (!OVBase)
        throw std::logic_error("no reference data module");
    return *OVBase;
}

TFurDM &HardwareModule()
{
    if (!FurDM)
        throw std::logic_error("no hardware module");
    return *FurDM;
}

double CurrencyField(vh::db::DataSet &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).value().asCurrency().toDouble();
}

QString PositionCaption(int32_t position) { return QStringLiteral("позиция № ") + QString::number(position); }

// The item count and its lower limit, without the count's change handler.
void SetItemCount(QSpinBox *edit, int32_t count, int32_t minimum)
{
    const QSignalBlocker quiet(edit);
    edit->setMinimum(minimum);
    edit->setValue(count);
}

void SetMarkingText(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

// With a count other than 0 the three notices show it; without, they go.
void ShowProductionCount(TForm2 &window, int32_t count)
{
    window.Label7->setVisible(count != 0);
    window.Label8->setVisible(count != 0);
    window.Label9->setVisible(count != 0);
    if (count != 0)
        window.Label9->setText(QString::number(count));
}

// The frame's lists of the window: nets (kind 0) and sub-fittings (kind 1).
void FillFittingsLists(TForm2 &window, TMainFrame &frame)
{
    QList<TFurInfoLine> nets, subFur;
    frame.GetFurnitureInfo(0, nets, nullptr);
    frame.GetFurnitureInfo(1, subFur, nullptr);
    window.SetFittingsLists(&subFur, &nets);
}

// The construction of a record for the window, of the record's material.
std::unique_ptr<TMainFrame> BuildFrame(TSaveFrame &record, TForm2 &window, const TDataModuleSet *modules)
{
    std::unique_ptr<TMainFrame> frame =
        TMainFrame::CreateFromSvFrame(record, &window, nullptr, 1, TGlassDescr{}, modules);
    if (!frame)
        throw TNotBuildable();
    return frame;
}

// The valves read back for the position find their lines among the order's additional items by
// bar, offset and profile, each line taken once.
void LinkValvesToItems(TMainFrame &frame, int32_t pos)
{
    vh::db::DataSet *rows = SelDopsFrm ? SelDopsFrm->ItemRows() : nullptr;
    if (!rows || frame.VentValves.isEmpty())
        return;
    const auto value = [rows](const char *name) { return rows->fieldByName(QLatin1String(name)).asInteger(); };
    QSet<int32_t> taken;
    for (TVentValve *valve : frame.VentValves)
        for (rows->first(); !rows->eof(); rows->next()) {
            const int32_t locId = value("LOC_ID");
            if (taken.contains(locId) ||
                rows->fieldByName(QStringLiteral("PURP")).asString() != QLatin1String("VEVA") || value("POS") != pos ||
                value("ID") != valve->ProfId ||
                value("VENT_VALVE_INSTALLED_PROFILE_ID") != frame.Bars.indexOf(valve->GetImpost()) ||
                value("VENT_VALVE_FROM") != static_cast<int32_t>(valve->Offset))
                continue;
            valve->SetDopId(locId);
            taken.insert(locId);
            break;
        }
}

void MaximizeWindow(QWidget &window)
{
    // In the main window the design window sits in an MDI sub-window, which is what maximises.
    QWidget *outer = window.parentWidget() ? window.parentWidget() : &window;
    outer->setWindowState(outer->windowState() | Qt::WindowMaximized);
}

} // namespace

std::optional<std::vector<TSaveFrame>> TBlockManager::OpenFrames(const QByteArray &stream)
{
    std::optional<std::vector<TSaveFrame>> records = ReadSvFrameBlock(stream);
    if (!records)
        return std::nullopt;
    const int32_t material = Owner->Mat;
    // A wooden construction reads its colours by the position it is built for.
    if (OVBase && OVBase->Positions.active() && !OVBase->Positions.isEmpty())
        Owner->PosNumber = OVBase->Positions.fieldByName(QStringLiteral("POS")).asInteger();
    try {
        for (TSaveFrame &record : *records) {
            if (record.Scale == 0)
                continue;
            const int32_t recordMaterial = RecordMaterial(record.Flags);
            if (recordMaterial != 0) {
                Owner->Mat = recordMaterial;
                AddLoadedFrame(BuildFrame(record, *Owner, nullptr));
            }
        }
    } catch (const std::exception &) {
        // Nothing half loaded stays: a later save would write it over the stored position.
        for (TMainFrame *frame : QList<TMainFrame *>(m_frames))
            DestroyFrame(frame);
        const QList<TFurInfoLine> none;
        Owner->SetFittingsLists(&none, &none);
        Owner->Mat = material;
        return std::nullopt;
    }

    Transferred = IsPositionTransferred(MainWindow ? MainWindow->OrderId() : Owner->OrderId, Owner->PosNumber, true);
    if (Transferred) {
        Owner->Label7->show();
        Owner->Label8->show();
    }
    if (!m_frames.isEmpty())
        m_frames.first()->RefreshOwnerWindow();
    Owner->SetModified(false);
    MaximizeWindow(*Owner);
    Owner->NormSizeTBClick();
    Owner->SetUnprojected(ReferenceModule().LocWins.fieldByName(QStringLiteral("IS_INFO_ONLY")).asInteger() == 1);
    if (Owner->Unprojected && m_frames.isEmpty())
        AddLoadedFrame(nullptr);
    Owner->AddConstructorPicture();
    UpdatePrices();
    return records;
}

void TBlockManager::AddLoadedFrame(std::unique_ptr<TMainFrame> frame)
{
    TOVBase &rows = ReferenceModule();
    Owner->OrderId = rows.LocOrders.fieldByName(QStringLiteral("ID")).asInteger();
    Owner->PosNumber = rows.Positions.fieldByName(QStringLiteral("POS")).asInteger();
    const int32_t inProduction = rows.Positions.fieldByName(QStringLiteral("IN_PODUCT_CNT")).asInteger();
    SetItemCount(Owner->CSpinEdit1, rows.Positions.fieldByName(QStringLiteral("WIN_CNT")).asInteger(), inProduction);
    const QString marking = rows.LocWins.fieldByName(QStringLiteral("DESCR")).asString();
    if (frame) {
        Owner->Scale = frame->Scale;
        if (frame->RecalcTimer)
            frame->RecalcTimer->stop();
        frame->SetPrice(CurrencyField(rows.LocWins, "COST_PROD"));
        frame->PurchaseSum = CurrencyField(rows.LocWins, "COST_ZKUP");
        frame->Marking = marking;
    }
    ShowProductionCount(*Owner, inProduction);
    TMainFrame *added = frame.get();
    if (frame)
        AddFrame(std::move(frame));
    Owner->CurrentFrame = added;
    Owner->setWindowTitle(PositionCaption(Owner->PosNumber));
    if (!added)
        return;
    SetMarkingText(Owner->Edit2, marking);
    added->BuildSizeLines(0);
    added->DisplayFlags |= 2;
    FillFittingsLists(*Owner, *added);
    added->CreateVentValves(Owner->OrderId, Owner->PosNumber);
    LinkValvesToItems(*added, Owner->PosNumber);
}

void TBlockManager::AddFrame(TSaveFrame &record, int32_t position, int32_t count, double price, bool withPrice,
                             const TDataModuleSet *modules)
{
    Owner->OrderId = -1; // not stored yet
    Owner->PosNumber = position;
    SetItemCount(Owner->CSpinEdit1, count, 0);
    ShowProductionCount(*Owner, 0);
    Owner->setWindowTitle(PositionCaption(position));
    if (record.Scale != 0) {
        const double itemPrice = price / count;
        // No mask passes as PVC.
        if (const int32_t material = RecordMaterial(record.Flags); material != 0) {
            Owner->Mat = material;
            if (std::unique_ptr<TMainFrame> frame =
                    TMainFrame::CreateFromSvFrame(record, Owner, nullptr, 1, TGlassDescr{}, modules))
                AddNewFrame(std::move(frame), withPrice, itemPrice);
        }
    }
    if (!m_frames.isEmpty())
        m_frames.first()->RefreshOwnerWindow();
    MaximizeWindow(*Owner);
    if (withPrice)
        UpdatePrices();
    Owner->NormSizeTBClick();
}

void TBlockManager::AddNewFrame(std::unique_ptr<TMainFrame> frame, bool withPrice, double price)
{
    TMainFrame *added = frame.get();
    Owner->Scale = added->Scale;
    AddFrame(std::move(frame));
    Owner->CurrentFrame = added;
    added->Marking.clear();
    SetMarkingText(Owner->Edit2, QString());
    added->BuildSizeLines(0);
    added->DisplayFlags |= 2;
    if (withPrice) {
        added->SetPrice(price);
        added->PurchaseSum = 0;
        Owner->SetModified(false);
    } else {
        added->SetModified(true);
        Owner->SetModified(true);
    }
    added->ClearBarCutMarks();
}

bool TBlockManager::IsPositionTransferred(int32_t orderId, int32_t position, bool includeDops)
{
    TOVBase &base = ReferenceModule();
    TFurDM &hardware = HardwareModule();
    if (const std::set<int32_t> *kept = hardware.KeptTransferredPositions(orderId, includeDops))
        return kept->contains(position);
    // The ordered glass units of a position are those handed over.
    const bool glassOrdered = base.HasOrderedGlass(orderId, position);
    base.OrderedGlassEx.close();
    if (glassOrdered || hardware.HasTransferredItems(hardware.NetsTrans, orderId, position))
        return true;
    if (base.HasTransferredBars(orderId, position))
        return true;
    if (hardware.HasTransferredItems(hardware.FurTrans, orderId, position))
        return true;
    return includeDops && hardware.HasTransferredItems(hardware.DopsTrans, orderId, position);
}
