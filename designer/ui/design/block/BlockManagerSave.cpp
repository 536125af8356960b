// The position save: the position's window rows, bars, glass units, hardware, additional items and
// unprojected description written inside the order's write transaction.
#include "designer/core/CutRecord.h"
#include "designer/core/GlassUnitSave.h"
#include "designer/data/OVBase.h"
#include "designer/data/PositionChanged.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/price/NonStdFlags.h"
#include "designer/model/bar/PictureTransform.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SaveEffects.h"
#include "designer/ui/design/block/WoodColorSave.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

namespace {

int32_t MainOrderId() { return MainWindow ? MainWindow->OrderId() : 0; }

// The cutting records of the block twice: A by the frames' first fill, B by their second. Both are
// sized by the frames' count; a fill that stopped early leaves empty records, which make no rows.
struct TCutSets {
    // Both lists end up equally long, so one index can be used for either.
    QVector<TCutBar> A;
    QVector<TCutBar> B;
    std::vector<TFrameCutRange> Ranges; // the records of each frame, in block order
};

TCutSets FillCutSets(const QList<TMainFrame *> &frames)
{
    // Each frame appends to the shared lists, and its range is the size before and after the fill,
    // end excluded. Two frames giving 4 and 3 records get 0 to 4 and 4 to 7.
    int32_t count = 0;
    for (const TMainFrame *frame : frames)
        count += frame->CountCutRecords();
    TCutSets sets;
    for (TMainFrame *frame : frames) {
        TFrameCutRange range;
        range.Frame = frame;
        range.BeginA = sets.A.size();
        frame->FillCutRecords(sets.A, 0);
        range.EndA = sets.A.size();
        sets.Ranges.push_back(range);
    }
    // The second fill runs over the same frames in the same order, so index i finds the range
    // entry made by the first loop.
    for (qsizetype i = 0; i < frames.size(); ++i) {
        sets.Ranges[size_t(i)].BeginB = sets.B.size();
        frames[i]->FillCutRecordsAlt(sets.B, 0);
        sets.Ranges[size_t(i)].EndB = sets.B.size();
    }
    // The padding comes after the ranges are fixed, so the empty tail belongs to no frame. With a
    // count of 7, 7 records in A and 5 in B, both become 7 long and B ends in two empty records.
    const qsizetype size = std::max({qsizetype(count), sets.A.size(), sets.B.size()});
    sets.A.resize(size);
    sets.B.resize(size);
    return sets;
}

// The set the windows take: the records and their frame numbers from B for a non-standard
// construction, the colour texts, arcs, angles and handle lists from B for a wooden one too.
QVector<TCutBar> ChooseCutSet(const TCutSets &sets, bool nonStandard, bool wooden)
{
    const QVector<TCutBar> &records = nonStandard ? sets.B : sets.A;
    QVector<TCutBar> bars = nonStandard || wooden ? sets.B : sets.A;
    // This changes something only for a standard wooden construction, where the bars start as B
    // and take Record and Transom from A. Indexing records by the size of bars relies on the equal
    // lengths made by FillCutSets.
    for (qsizetype i = 0; i < bars.size(); ++i) {
        bars[i].Record = records[i].Record;
        bars[i].Transom = records[i].Transom;
    }
    return bars;
}

// "TRANSOMS": the count, then a record per sash of every frame.
QByteArray SashSizeStream(const QList<TMainFrame *> &frames)
{
    // The same frame method runs twice: first with no buffer, to add up the count, then to fill
    // records of that size. The cursor must return to zero between the passes, as it carries the
    // write position from frame to frame.
    int32_t count = 0;
    qsizetype cursor = 0;
    for (TMainFrame *frame : frames)
        frame->FillSashSizeRecord(count, {}, cursor, TMainFrame::TSashSizeMode::Count);
    // A negative count would turn into a huge size in the cast, so it is raised to zero first.
    std::vector<TSashSizeRec> records(size_t(std::max(count, 0)));
    cursor = 0;
    for (TMainFrame *frame : frames)
        frame->FillSashSizeRecord(count, records, cursor, TMainFrame::TSashSizeMode::Fill);
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    out.i32(int32_t(records.size()));
    for (const TSashSizeRec &record : records)
        TMainFrame::WriteSashSizeRecord(out, record);
    return bytes;
}

// "WINIMAGE": every frame's contours in list order.
QByteArray PictureStream(const QList<TMainFrame *> &frames)
{
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    TPictureTransform transform;
    // The counter is shared by all frames and not reset between them, so each frame carries on
    // from where the previous one left it.
    int32_t counter = 0;
    for (TMainFrame *frame : frames)
        frame->WritePlaneContours(out, transform, counter);
    return bytes;
}

// "WINDATA": a block of the frames' records; one empty record stands for a block without frames.
QByteArray DesignStream(const QList<TMainFrame *> &frames)
{
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    out.i32(int32_t(TSvContainer::Block));
    // The count has to agree with the records that follow, so an empty block announces 1 for the
    // empty record written below.
    out.i32(frames.isEmpty() ? 1 : int32_t(frames.size()));
    if (frames.isEmpty())
        WriteEmptySvFrame(out);
    for (const TMainFrame *frame : frames)
        frame->SaveToStream(out);
    return bytes;
}

// The glass ids of every opening of the tree come back when the transaction rolls back.
void KeepGlassIds(TMainFrame &frame, TSaveEffects &effects)
{
    // Openings without glass are skipped. The recursion over the sashes reaches glass at any depth
    // of nesting.
    for (TPlane *plane : frame.Planes)
        if (TGlassDescr *glass = plane->GetGlassDescr())
            effects.Keep(glass->IdGlass);
    for (TMainFrame *sash : frame.Sashes)
        KeepGlassIds(*sash, effects);
}

// The opening of the frame's tree that holds the stored unit, with its glass and glass size.
struct TFoundGlass {
    TPlane *Plane = nullptr;
    TGlassDescr *Glass = nullptr;
    double Width = 0;
    double Height = 0;
};

TFoundGlass FindGlass(const TMainFrame *first, int32_t glassId)
{
    TFoundGlass found;
    bool common = false;
    if (first)
        found.Plane = first->FindPlaneByGlassId(glassId, found.Glass, found.Width, found.Height, common);
    // A plane without glass counts as not found. Callers can therefore test Plane alone before
    // they use Glass.
    if (!found.Glass)
        found.Plane = nullptr;
    return found;
}

int32_t IntOf(vh::db::DataSet &rows, const char *name) { return rows.fieldByName(QLatin1String(name)).asInteger(); }
double DoubleOf(vh::db::DataSet &rows, const char *name) { return rows.fieldByName(QLatin1String(name)).asFloat(); }

// An ordered unit changed when it moved to another workshop, grew or shrank by a millimetre or
// more, or is made of other layers.
bool GlassChanged(vh::db::DataSet &row, const TMainFrame &first, const TFoundGlass &found)
{
    if (IntOf(row, "WSHOP") != first.Workshop)
        return true;
    // A stored width of 1200 against 1200.6 is unchanged, against 1201 it is changed. Either
    // dimension is enough.
    if (std::fabs(DoubleOf(row, "WIDTH") - found.Width) >= 1 || std::fabs(DoubleOf(row, "HEIGHT") - found.Height) >= 1)
        return true;
    const TGlassDescr &g = *found.Glass;
    // The two arrays are matched by index, so a layer value and its column name must stay at the
    // same position in both.
    const int32_t layers[11] = {g.PckTp,    g.GlsTp[0], g.GlsTp[1], g.GlsTp[2], g.GlsSz[0], g.GlsSz[1],
                                g.GlsSz[2], g.FlrTp[0], g.FlrTp[1], g.FlrSz[0], g.FlrSz[1]};
    const char *names[11] = {"PACK_TYPE", "GT1", "GT2", "GT3", "GSZ1", "GSZ2", "GSZ3", "FT1", "FT2", "FSZ1", "FSZ2"};
    for (int i = 0; i < 11; ++i)
        if (IntOf(row, names[i]) != layers[i])
            return true;
    return false;
}

enum class TGlassAction : int32_t { Drop = 0, Keep = 1, Duplicate = 2 };

// The position has ordered glass units: those that changed are offered to the user, and on OK
// each is dropped, replaced with its order kept, or kept beside a new one.
void SaveOrderedGlass(TForm2 &window, TOVBase &base, TMainFrame *first, TSaveEffects &effects)
{
    vh::db::MemDataSet &rows = base.GlassForSave;
    base.FillGlassForSave(MainOrderId(), window.PosNumber);
    // One row with a nonzero TRANS is enough to go on. Without any, nothing is asked and nothing
    // is written here.
    bool ordered = false;
    for (rows.first(); !rows.eof(); rows.next())
        ordered = ordered || IntOf(rows, "TRANS") != 0;
    if (!ordered)
        return;
    rows.first();
    // Only units that are still in the model and differ from their row stay in the list. Deleting
    // a record brings the next one under the cursor, so next is called only for a row that is
    // kept.
    while (!rows.eof()) {
        const TFoundGlass found = FindGlass(first, IntOf(rows, "ID"));
        if (found.Plane && GlassChanged(rows, *first, found))
            rows.next();
        else
            rows.deleteRecord();
    }
    if (rows.isEmpty())
        return;
    // A missing dialog counts as a cancelled one: the user is warned and the changed units are
    // left unwritten, while the rest of the position save continues.
    if (!window.Dialogs || !window.Dialogs->ChooseOrderedGlassActions(rows)) {
        vh::ui::messageBox(QStringLiteral("Внимание!!! Изменявшиеся стеклопакеты не будут сохранены!"),
                           vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    for (rows.first(); !rows.eof(); rows.next()) {
        const int32_t id = IntOf(rows, "ID");
        const auto action = static_cast<TGlassAction>(IntOf(rows, "TODO"));
        if (action == TGlassAction::Duplicate) {
            base.MarkGlassDeleteWithTrans(id);
        } else {
            base.DelOneGlass.setParam(QStringLiteral("ID"), id);
            base.DelOneGlass.execute();
        }
        // The search goes by the stored id, which the model's glass still carries until the end of
        // this pass.
        const TFoundGlass found = FindGlass(first, id);
        // The stored row has already been deleted or marked by now, so an excluded opening ends up
        // without a new unit.
        if (!found.Plane || found.Plane->IsExcluded())
            continue;
        // The opening may lie in a nested sash, and then that sash builds the unit rather than the
        // outer frame.
        const TMainFrame *owner = found.Plane->Owner ? found.Plane->Owner : first;
        TGlassUnitSave unit = owner->GlassOrderUnit(*found.Plane, *found.Glass, found.Width, found.Height);
        unit.Id = 0;
        unit.N = 1;
        unit.Glass.Trans = action == TGlassAction::Keep ? IntOf(rows, "TRANS") : 0;
        // The model takes the id returned by the save. The change goes through effects so that a
        // rollback brings the old id back.
        effects.Change(found.Glass->IdGlass, base.SaveGlass(unit));
    }
}

// The WINS values of the position's windows; the first frame's where it has one.
TWindowValues WindowValues(const TForm2 &window, const TMainFrame *first)
{
    // The window's own values come first, so a position without constructions still gets a usable
    // row. With a first frame its workshop replaces the window's.
    TWindowValues v;
    v.Descr = window.Edit2->text();
    v.Mill = window.CB_un_stand->isChecked() ? 0 : 1;
    v.WShop = window.GetWorkshopId();
    v.InfoOnly = window.Unprojected != 0;
    v.Wooden = window.Mat == 2 || window.Mat == 3;
    v.ProfSys = window.IdProfSys;
    v.FurSys = window.IdFurSys;
    v.Projected = window.Unprojected && window.chConfirm->isChecked();
    if (!first)
        return v;
    v.TransCnt = first->FrameCounts[1];
    v.ImpCnt = first->FrameCounts[0];
    v.VImpCnt = first->FrameCounts[2];
    v.GlassCnt = first->FrameCounts[3];
    v.KosCnt = first->FrameCounts[4];
    v.ArcCnt = first->FrameCounts[5];
    v.WinType = static_cast<int8_t>(first->OpeningType);
    v.WShop = first->Workshop;
    v.WorkCostZ = first->LabourSums[0];
    v.WorkCostP = first->LabourSums[1];
    v.BlockNum = MainWindow ? MainWindow->BlockNumberOfFrame(first) : 0;
    v.Weight = first->Weight;
    return v;
}

// Text that is not a whole number gives 0: "1200" is 1200, while "1200.5" or an empty edit is 0.
int32_t TypedSize(const QLineEdit *edit) { return edit->text().trimmed().toInt(); }

} // namespace

// Runs in a fixed order: the refusals, the check against a change by others, then the writes. A
// refusal returns before anything is written. Owner and OVBase must be set, as both are used
// without a test.
TPositionSave TBlockManager::SavePosition()
{
    TForm2 &window = *Owner;
    // A position of several constructions is shown in block layout as well, and is written here.
    if (window.BlockPosition)
        return TPositionSave::BlockWindow;
    const int32_t flags = ChangeFlags;
    const bool hardwareOnly = flags & TBlockChange::HardwareOnly;
    const bool transferred = TransferCheck ? TransferCheck(true)
                                           : IsPositionTransferred(MainOrderId(), window.PosNumber, true);
    Transferred = transferred ? 1 : 0;
    // A transferred position still accepts a save of hardware alone.
    if (Transferred && !hardwareOnly)
        return TPositionSave::Transferred;
    TOVBase &base = *OVBase;
    const int32_t buttonPos = window.GetPositionNumber();
    const int32_t inProduction = window.PositionButton ? window.PositionButton->InProductionCount() : 0;
    // Null for an empty block, which the steps below allow for.
    TMainFrame *first = m_frames.value(0);
    const TBarPricing pricing{FurDM, MainWindow ? MainWindow->Markup() : 0, MainWindow ? MainWindow->Discount() : 0};
    QVector<int32_t> ids;

    // A block without constructions is written whatever the flags say. Otherwise the position must
    // be flagged as changed, and with items in production only a hardware save passes.
    const bool written =
        m_frames.isEmpty() || ((flags & TBlockChange::Position) && (inProduction == 0 || hardwareOnly));
    if (written && hardwareOnly) {
        ids = base.GetPositionWinIds(window.OrderId, buttonPos);
        // One window that already has hardware refuses the whole save, before any window has been
        // touched.
        for (const int32_t id : ids)
            if (base.WindowHasHardware(id)) {
                vh::ui::messageBox(
                    QStringLiteral("Сохранение фурнитуры для позиции № %1 не возможно").arg(window.PosNumber),
                    vh::ui::applicationTitle(), vh::ui::MbOk);
                return TPositionSave::HardwareRefused;
            }
    }
    // Independent of the position flag: an unprojected description is written even when the
    // constructions are not.
    const bool unprojectedWritten = window.Unprojected && inProduction == 0 && !hardwareOnly;
    if (written || unprojectedWritten)
        if (const TPositionStamp stored = base.ReadPositionStamp(window.OrderId, window.PosNumber, true);
            stored != OpenedStamp)
            throw TPositionChanged(window.PosNumber, stored.ChangedBy);
    // From here on every change of the model holds only when the transaction commits.
    const std::shared_ptr<TSaveEffects> effects = TSaveEffects::Bind(base.TrW, &window);
    // Flags and the modified mark are cleared only on commit. After a rollback the position still
    // counts as changed, and the next save writes it again.
    effects->OnCommit([this, &window] {
        ChangeFlags = 0;
        window.SetModified(false);
    });

    if (written && !hardwareOnly) {
        TCutSets sets = FillCutSets(m_frames);
        const QByteArray transoms = SashSizeStream(m_frames);
        const QByteArray picture = PictureStream(m_frames);

        LogFrame(GetSingleFrame(), QStringLiteral("ClearWin для позиции"), window.PosNumber);
        base.ClearPosition(window.OrderId, window.PosNumber);
        LogFrame(GetSingleFrame(), QStringLiteral("FurClearWin для позиции"), window.PosNumber);
        FurDM->ClearPositionFurnitura(window.OrderId, window.PosNumber);

        // The ids are recorded before either branch below, since both work on the frames' glass
        // and a rollback must find the old values.
        for (TMainFrame *frame : m_frames)
            KeepGlassIds(*frame, *effects);
        if (!base.HasOrderedGlass(MainOrderId(), window.PosNumber)) {
            // The number runs on through all frames, so the glass units are numbered across the
            // whole position and not per frame.
            int32_t number = 1;
            for (TMainFrame *frame : m_frames)
                frame->CollectGlassOrder(number);
        } else {
            SaveOrderedGlass(window, base, first, *effects);
        }
        if ((window.Mat == 2 || window.Mat == 3) && AsWoodenFrame(first) && WoodDM)
            SaveWoodColors(*WoodDM, window.OrderId, window.PosNumber, window.GetCopyCount(), sets.Ranges, sets.A,
                           sets.B, *effects);

        TWindowSave row;
        // The frames are serialized as they stand after the glass step, which may have given their
        // glass new ids. Moving this above that step would store the earlier state.
        row.Design = DesignStream(m_frames);
        row.Transoms = transoms;
        row.Picture = picture;
        row.Values = WindowValues(window, first);
        // Typed sizes serve where no construction gives them. Otherwise the first outer plane
        // does, rounded half to even: 1200.5 becomes 1200 and 1201.5 becomes 1202. Without an
        // outer plane both stay 0.
        if (!first || window.Unprojected) {
            row.Values.W = TypedSize(window.eWidth);
            row.Values.H = TypedSize(window.eHeight);
        } else {
            LogFrame(first, QStringLiteral("SavePosition"), window.PosNumber);
            double width = 0, height = 0;
            if (!first->OuterPlanes.isEmpty())
                first->OuterPlanes.first()->GlassSize(width, height, 0);
            row.Values.W = double(vh::text::roundHalfEven(width));
            row.Values.H = double(vh::text::roundHalfEven(height));
        }
        if (first)
            first->GetPriceParts(0, 1, row.Values.CostZkup, row.Values.CostProd);
        // Replaces the parts taken from the frame just above, so it must come after them. The
        // typed price, such as 150.456 stored as 150.46, counts only while no work elements are
        // switched off.
        if (window.Unprojected && (!first || !first->HasWorkElemOverrides())) {
            row.Values.CostZkup = 0;
            row.Values.CostProd = double(vh::text::roundTo(window.UnprojectedPrice(), -2));
        }
        // Either flag alone makes the construction non-standard. Only the first frame is asked,
        // and its answer holds for the bars of the whole block.
        const bool nonStandard = first && (first->NonStdFlags & (NonStdFlag::MilledM | NonStdFlag::SlantedOrArc)) != 0;
        row.Bars = ChooseCutSet(sets, nonStandard, row.Values.Wooden);
        // The same row is repeated once per item: a spin box value of 3 passes three equal
        // windows. The returned ids are what the kit and the unprojected bars are attached to.
        ids = base.SavePositionWindows(window.OrderId, window.PosNumber,
                                       QVector<TWindowSave>(window.CSpinEdit1->value(), row), pricing);
    }
    if (written) {
        // Each frame's kit goes to each window, with the number starting at 0 for every such pair.
        // The ids are those just saved, or the stored ones in a hardware save.
        for (TMainFrame *frame : m_frames)
            for (const int32_t id : ids) {
                LogFrame(frame, QStringLiteral("Cохранение фурнитуры и комлектации окна"), id);
                int32_t number = 0;
                frame->SavePositionKit(id, number);
            }
        // The clearing above took the additional items too: they are written again.
        if (!hardwareOnly) {
            LogFrame(GetSingleFrame(), QStringLiteral("SaveDops для позиции"), window.PosNumber);
            SaveDops();
        }
    }

    if (unprojectedWritten) {
        base.SaveWinFiles(window.OrderId, buttonPos, window.SaveUnprojDescrXml());
        window.SaveUnprojGlasses(*effects);
        base.ClearUnprojElems(window.OrderId, buttonPos);
        QVector<TCutBar> bars;
        window.AppendUnprojCutRecords(bars);
        window.SaveUnprojWoodColors(bars, *effects);
        if (!bars.isEmpty()) {
            // The ids are still empty when the windows were not rewritten above, so the bars go to
            // the windows already stored.
            if (ids.isEmpty())
                ids = base.GetPositionWinIds(window.OrderId, buttonPos);
            for (const int32_t id : ids)
                base.SaveWindowElems(id, bars, true, window.Mat == 2 || window.Mat == 3, pricing);
        }
    }
    // What this save wrote is what the next one must find.
    if (written || unprojectedWritten)
        effects->OnCommit([this, stamp = base.ReadPositionStamp(window.OrderId, window.PosNumber, true)] {
            // The stamp is read after the last write but taken over only on commit. A rolled back
            // save keeps the old stamp, which still matches the stored position.
            OpenedStamp = stamp;
        });
    return TPositionSave::Saved;
}

void TBlockManager::SaveDops()
{
    vh::db::DataSet *rows = SelDopsFrm ? SelDopsFrm->ItemRows() : nullptr;
    // Without the selection form or its rows there is nothing to store.
    if (!rows)
        return;
    const int32_t pos = Owner->PosNumber;
    const int32_t workshop = m_frames.isEmpty() ? 0 : m_frames.first()->Workshop;
    rows->setFilter(QStringLiteral("POS = ") + QString::number(pos));
    rows->setFiltered(true);
    // The window's list shows every row again whatever happens below.
    const auto filterOff = qScopeGuard([rows] { rows->setFiltered(false); });
    for (rows->first(); !rows->eof(); rows->next()) {
        const QString purpose = rows->fieldByName(QStringLiteral("PURP")).asString();
        const int32_t count = IntOf(*rows, "CNT");
        const int32_t trans = IntOf(*rows, "TRANS");
        // Purposes containing MSK never reach the general item save. Of those, only the exact MSKP
        // goes on to the net handling below.
        if (!purpose.contains(QLatin1String("MSK"))) {
            // A row handed over to production is not stored again. A valve keeps its place.
            const bool valve = purpose == QLatin1String("VEVA");
            const auto place = [&](const char *field, int32_t other) { return valve ? IntOf(*rows, field) : other; };
            // One call per piece: a row with a count of 3 is saved three times. Rows other than
            // valves pass 0, 0 and -1 as their place.
            if (trans == 0)
                for (int32_t i = 0; i < count; ++i)
                    SelDopsFrm->SaveCurrentItem(pos, workshop, static_cast<uint8_t>(place("VENT_VALVE_TRNS", 0)),
                                                place("VENT_VALVE_FROM", 0),
                                                place("VENT_VALVE_INSTALLED_PROFILE_ID", -1));
            continue;
        }
        if (purpose != QLatin1String("MSKP"))
            continue;
        const int32_t sash = IntOf(*rows, "TRANSOM");
        // Nets already handed over that name no sash are left as they are.
        if (trans != 0 && sash == 0)
            continue;
        int32_t nets = count;
        if (trans != 0) {
            const int32_t handedOver = IntOf(*rows, "TRANS_CNT");
            // With the size unchanged only the nets not yet handed over are stored: 5 with 2
            // handed over leaves 3, and 2 with 2 leaves none. With another size the earlier nets
            // are deleted and the full count is stored.
            if (IntOf(*rows, "W") == IntOf(*rows, "TRANS_W") && IntOf(*rows, "L") == IntOf(*rows, "TRANS_L"))
                nets = handedOver < count ? count - handedOver : 0;
            else
                FurDM->DeleteNetsForPos(IntOf(*rows, "MOS_ID"));
        }
        // The row's costs cover the full count, so each net gets its share of that and not of the
        // nets left: 300 for 3 is 100 each even when one is saved. A count of 0 never reaches the
        // division, as the loop does not run.
        for (int32_t i = 0; i < nets; ++i)
            FurDM->SaveNets(MainOrderId(), pos, IntOf(*rows, "ID"), IntOf(*rows, "W"), IntOf(*rows, "L"),
                            DoubleOf(*rows, "COST_ZCUP") / count, DoubleOf(*rows, "COST_PROD") / count, sash,
                            rows->fieldByName(QStringLiteral("KRAS")).asString(), workshop);
    }
}
