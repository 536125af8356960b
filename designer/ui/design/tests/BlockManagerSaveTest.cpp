/*
 * Tests saving a position of an order from its design window into the database, and opening it
 * again. The fixture prepares order 5000 and puts fakes in place of the main window, the position
 * button, the dialogs and part of the reference data, while the rows are written to the demo
 * database. A test adds constructions or typed-in elements, sets the change flags and saves; it
 * then checks the returned result, the committed rows, the ids and flags left in the model and,
 * for wood and wood-aluminium, the design read back. Saves write through TrW and most checks read
 * through Tr1, so a save has to be committed before its rows are examined.
 */
#include "designer/data/ElemParam.h"
#include "designer/core/SystemParams.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/PositionLists.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/zip/Archive.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <stdexcept>

using vh::db::FieldType;

namespace {

// The order and position that the window, the button, the inserted rows and the queries share.
// Some SQL texts repeat 5000 and 3 literally, so a change here has to be made there too.
constexpr int32_t Order = 5000, Pos = 3;

// The main window with order 5000 open; the tests add the constructions.
class SaveMainWindow final : public DesignMainWindow {
public:
    SaveMainWindow() { NoFirst = true; }
    bool TakeCalcToken() override { return false; }
    // The qualified name takes the constant at the top of the file, not a member that the class
    // might inherit.
    int32_t OrderId() const override { return ::Order; }
};

// A button without any behaviour: it answers with position 3 and 3 items and ignores the rest. The
// item-count edit is set to 3 as well, so a saved position is expected to have three window rows.
class PositionButton final : public TSpeedPos {
public:
    PositionButton() : TSpeedPos(nullptr, 0, false, Pos, 3, -1, nullptr) {}
    int32_t PositionNumber() const override { return Pos; }
    int32_t ItemCount() const override { return 3; }
    void SetItemCount(int32_t) override {}
    void ClearWindowLink() override {}
    void GoToPosition() override {}
    int32_t InProductionCount() const override { return 0; }
};

// The frames' reference data, their glass units stored through the reference data module.
struct StoringLookup : FakeProfileLookup {
    // Borrowed from the fixture, which sets it before the first save; SaveGlass follows it without
    // a check.
    TOVBase *Base = nullptr;
    // Passing the unit on makes the glass rows and their ids real, so that tests can compare the
    // ids in the model with those in GLASSES.
    int32_t SaveGlass(const TGlassUnitSave &unit) override { return Base->SaveGlass(unit); }
};

// Hardware whose store fails: a failure after the window rows are written.
struct FailingHardware : FakeHardwareLookup {
    void SaveFurnituraRow(int32_t, int32_t, int32_t, double, double, double, int32_t, int32_t) override
    {
        throw std::runtime_error("сбой записи фурнитуры");
    }
};

// The ordered-glass dialog: notes the rows it was offered and answers as told.
struct OrderedGlassDialogs : TDesignDialogs {
    bool ChooseOrderedGlassActions(vh::db::DataSet &rows) override
    {
        // Only the number of rows is kept, which is enough to tell whether a unit counted as
        // changed. A test has to reset it between saves.
        Offered = rows.recordCount();
        return Ok;
    }
    int Offered = 0;
    // False answers as a cancelled dialog.
    bool Ok = false;
};

// The additional-items window over its rows; stores what the position save hands it.
class SelDops final : public TSelDopsLink {
public:
    // Builds an in-memory table with the columns the tests fill and then registers the object as
    // the program's additional-items window. The fields have to be defined before createDataSet(),
    // and the registration comes last, when the rows can be used.
    SelDops()
    {
        for (const char *name :
             {"POS", "CNT", "TRANS", "TRANSOM", "TRANS_CNT", "W", "L", "TRANS_W", "TRANS_L", "MOS_ID", "ID",
              "VENT_VALVE_TRNS", "VENT_VALVE_FROM", "VENT_VALVE_INSTALLED_PROFILE_ID"})
            Rows.addFieldDef(QLatin1String(name), FieldType::Integer);
        for (const char *name : {"PURP", "KRAS"})
            Rows.addFieldDef(QLatin1String(name), FieldType::VarChar, 20);
        for (const char *name : {"COST_ZCUP", "COST_PROD"})
            Rows.addFieldDef(QLatin1String(name), FieldType::Double);
        Rows.createDataSet();
        SelDopsFrm = this;
    }
    // Unregisters the object, so no later save reaches a destroyed window. One instance at a time
    // may live, since each takes and clears the same global pointer.
    ~SelDops() override { SelDopsFrm = nullptr; }
    // Appends one row from column and value pairs; columns that are not named stay as append()
    // left them. A misspelt column name would not find its field.
    void Add(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        Rows.append();
        for (const auto &[name, value] : values)
            Rows.fieldByName(QLatin1String(name)).setValue(vh::db::Value::fromVariant(value));
        Rows.post();
    }
    vh::db::DataSet *ItemRows() override { return &Rows; }
    // Stands for storing one piece: it notes the purpose of the current row with the position
    // number, such as "PODO3", and the place handed over. It reads the row the table stands on, so
    // the caller has to be on the right one. An item with a count of 2 shows up as two entries.
    void SaveCurrentItem(int32_t pos, int32_t, uint8_t valveSash, int32_t valveOffset, int32_t valveBar) override
    {
        Saved << Rows.fieldByName(QStringLiteral("PURP")).asString() + QString::number(pos);
        Places << QStringLiteral("%1/%2/%3").arg(valveSash).arg(valveOffset).arg(valveBar);
    }
    bool DeleteItemByLocId(int32_t, bool, bool) override { return true; }
    bool IsShown() const override { return false; }
    void ShowForPosition(int, int32_t, int32_t, QListWidget *, const QString &) override {}
    void PlaceBottomRight(QPoint) override {}
    QString GetItemsDigest() override { return {}; }
    void ShowModal() override {}
    int32_t AddItem(int32_t, int32_t, int32_t, int32_t, int32_t, const QString &, const QString &, int32_t, int32_t,
                    QListWidget *, bool, int32_t, int32_t, int32_t, const QString &) override
    {
        return 0;
    }
    QString GetItemText(int32_t) override { return {}; }
    QString GetGroupName(const QString &) const override { return {}; }
    std::optional<int32_t> ItemTrans(int32_t) const override { return std::nullopt; }
    void EditItem(int32_t) override {}
    int32_t AddArticleItem(int32_t, const QString &, int32_t, int32_t, bool) override { return -1; }
    bool CanReduceItems(int32_t, int32_t, int32_t) override { return true; }
    bool ReduceItems(int32_t, int32_t, bool, bool, int32_t) override { return true; }
    void LoadAccessories(int32_t, const QString &, bool) override {}
    void AppendAccessories(int32_t, int32_t, bool) override {}
    void RepriceCurrentRow() override {}
    void RepriceAll() override {}

    vh::db::MemDataSet Rows;
    QStringList Saved;
    QStringList Places; // sash number + 1, offset and bar of each stored piece
};

// One piece of component 5010, the hinge that SetUp inserts into FUR_COMPONENTS; the two ids have
// to stay the same.
TWorkLine HardwareLine()
{
    TWorkLine line;
    line.ElemId = 5010;
    line.Quantity = 1;
    return line;
}

// Position 3 of order 5000 in a PVC design window whose item count is 3, on the demo database with
// the reference data and hardware modules; the test adds the constructions.
class PositionSaveTest : public vh::test::FurDMFixture {
protected:
    // Puts the database rows, the hardware module and the global lookups in place before the
    // window is made, since the window and its frames work with them. Profile 101 is both a
    // PROFILE row and the one profile the lookup offers.
    void SetUp() override
    {
        FurDMFixture::SetUp();
        prepare({"insert into ORDERS (ID, NUMBER) values (5000, '5000')",
                 "insert into FUR_COMPONENTS (ID, DESCR, ART) values (5010, 'Петля', 'P-10')",
                 "insert into PROFILE (ID, DESCR, COST_PROD, COST_GROUP, UNITS, NORM) values (101, 'Рама', 10, 1, "
                 "1000, 0)"});
        createFurDM();
        FurDM = furDM.get();
        Lookup.Base = base.get();
        Lookup.CompatRows = {Profile(101, 80, 10, 'T')};
        GlobalDataModules.OVBase = &Lookup;
        TDesignParams params;
        params.Mat = 1;
        Window = std::make_unique<TForm2>(nullptr, params, &Dialogs);
        Window->CSpinEdit1->setValue(3);
        Window->PositionButton = std::make_unique<PositionButton>();
        Window->OrderId = Order;
        Window->PosNumber = Pos;
        // Marks the window as no longer loading, so that what the tests do counts as work on an
        // open position.
        Window->Loading = 0;
    }
    // The window goes first, while the modules that its frames point to still exist. The globals
    // are cleared next, so that nothing set here remains for the following test, and the database
    // fixture closes last.
    void TearDown() override
    {
        Window.reset();
        GlobalDataModules.OVBase = nullptr;
        FurDM = nullptr;
        FurDMFixture::TearDown();
    }

    // Adds a 1000x800 contour that belongs to the test's window and gives it one hardware line. A
    // completed save therefore has something to write into FURNITURA for every window row. The
    // returned pointer is borrowed and ends with the window.
    TMainFrame *AddFrame()
    {
        Window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = Window->BlockFrames().last();
        frame->FurDM = FurDM;
        frame->FurLines = {HardwareLine()};
        return frame;
    }
    // Saves inside a write transaction and commits whatever the result is, so a refused save must
    // not have written anything unwanted. If SavePosition throws, the commit is not reached and
    // the transaction stays open; the failure test therefore starts and rolls back its own.
    TPositionSave Save()
    {
        base->TrW.startIfNotActive();
        const TPositionSave result = Window->BlockManager->SavePosition();
        base->TrW.commit();
        return result;
    }
    // Runs a query and returns its first column. It reads through Tr1, not through the transaction
    // that saves, so it shows committed rows.
    QList<QVariant> Column(const QString &sql)
    {
        vh::db::Statement st(base->Tr1, sql);
        st.execute();
        QList<QVariant> values;
        while (st.fetch())
            values << st.value(0).toVariant();
        return values;
    }
    // Every row the position has stored, each column as text.
    QStringList Stored()
    {
        QStringList rows;
        for (const char *sql :
             {"select ID, DESCR, STATE, LASTUPD, GRAPH, W from WINS where \"ORDER\" = 5000",
              "select ID, WIN, PROF from ELEMS where WIN in (select ID from WINS)",
              "select ID, WIDTH, TRANS from GLASSES where ORD_ID = 5000", "select ID, WIN_ID, COMPON from FURNITURA"}) {
            // Ordering by the first column, the id, keeps two snapshots comparable: equal lists
            // then mean equal rows.
            vh::db::Statement st(base->Tr1, QString::fromLatin1(sql) + QStringLiteral(" order by 1"));
            st.execute();
            while (st.fetch()) {
                QStringList row;
                for (int i = 0; i < st.columnCount(); ++i)
                    row << st.value(i).toVariant().toString();
                rows << row.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
    static QByteArray Design(const QByteArray &graph)
    {
        // The GRAPH column holds an archive; the design itself is its entry WINDATA.
        return vh::zip::Archive(graph, vh::zip::NameCodePage::Cp1251).extract(QStringLiteral("WINDATA"));
    }
    // The glass id of every opening of the frame.
    static QList<int32_t> GlassIds(const TMainFrame &frame)
    {
        QList<int32_t> ids;
        // Follows the order of the planes and leaves out those without glass, so two lists are
        // equal only if each glazed opening has kept its id.
        for (const TPlane *plane : frame.Planes)
            if (const TGlassDescr *glass = plane->GetGlassDescr())
                ids << glass->IdGlass;
        return ids;
    }

    SaveMainWindow Main;
    StoringLookup Lookup;
    OrderedGlassDialogs Dialogs;
    // A pointer, because one test closes the window and opens the stored position in a new one.
    // Frames taken from the old window are gone after that.
    std::unique_ptr<TForm2> Window;
};

} // namespace

TEST_F(PositionSaveTest, BlockWithoutFramesIsWrittenWithOneEmptyRecordAndTypedSizes)
{
    // Without a construction the saved sizes have no other source than these edits.
    Window->eWidth->setText(QStringLiteral("1200"));
    Window->eHeight->setText(QStringLiteral("1400"));
    Window->WShop->addItem(QStringLiteral("Цех 7"), 7);
    Window->WShop->setCurrentIndex(0);
    EXPECT_EQ(Save(), TPositionSave::Saved);

    QByteArray empty;
    vh::bin::BinaryWriter out(&empty);
    // The expected design is built with the stream writer and compared byte for byte: 9, then 1,
    // then a single empty record.
    out.i32(9);
    out.i32(1);
    WriteEmptySvFrame(out);
    vh::db::Statement st(base->Tr1,
                         QStringLiteral("select W, H, WSHOP, GRAPH from WINS where \"ORDER\" = 5000 and POS = 3"));
    st.execute();
    // Counts the rows as they are checked; with no rows the loop body would never run and its
    // checks could not fail.
    int rows = 0;
    while (st.fetch()) {
        ++rows;
        EXPECT_EQ(st.value(0).asDouble(), 1200);
        EXPECT_EQ(st.value(1).asDouble(), 1400);
        EXPECT_EQ(st.value(2).asInt(), 7);
        EXPECT_EQ(Design(st.value(3).asBytes()), empty);
    }
    EXPECT_EQ(rows, 3) << "one row per item of the position";
}

TEST_F(PositionSaveTest, EditedPvcPositionRewritesTheLowestRowsAndStoresHardwarePerRow)
{
    QStringList rows;
    // Five stored rows for a position of three items: the save has to reuse 5101 to 5103 and drop
    // 5104 and 5105.
    for (int id = 5101; id <= 5105; ++id)
        rows << QStringLiteral("insert into WINS (ID, \"ORDER\", POS, STATE, LASTUPD) values (%1, 5000, 3, 1100, "
                               "'2024-03-01 10:00:00')")
                    .arg(id);
    prepare(rows);
    Window->BlockManager->OpenedStamp = base->ReadPositionStamp(Order, Pos); // as the opening read them
    TMainFrame *frame = AddFrame();
    // Adding the frame may have set flags already. They are cleared so that the Position flag
    // asserted below can come only from SetModified.
    Window->BlockManager->ChangeFlags = 0;
    Window->Modified = 0;
    frame->SetModified(true); // an edit of the construction
    ASSERT_TRUE(Window->BlockManager->ChangeFlags & TBlockChange::Position);

    EXPECT_EQ(Save(), TPositionSave::Saved);
    EXPECT_EQ(Column("select ID from WINS where \"ORDER\" = 5000 order by ID"), QList<QVariant>({5101, 5102, 5103}));
    // The stamp moves from 10:00:00 to 10:00:01, one second past the stored one, and is not taken
    // from the clock.
    for (const QVariant &when : Column("select LASTUPD from WINS where \"ORDER\" = 5000"))
        EXPECT_EQ(when.toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 0, 1)));
    EXPECT_EQ(Column("select WIN_ID from FURNITURA where COMPON = 5010 order by WIN_ID"),
              QList<QVariant>({5101, 5102, 5103}));
    // A completed save leaves the position unchanged in both places that record an edit; a refused
    // or failed one must leave them set, as other tests check.
    EXPECT_EQ(Window->BlockManager->ChangeFlags, 0);
    EXPECT_EQ(Window->Modified, 0);
}

TEST_F(PositionSaveTest, ProjectedAndInfoOnlyFollowTheUnprojectedStateAndItsCheckBox)
{
    // The check box decides IS_PROECTED only for an unprojected position. In the last case it is
    // ticked, yet both columns are 0 because the position is projected.
    struct Case {
        uint8_t unprojected;
        bool confirmed;
        int projected, infoOnly;
    } cases[] = {{1, true, 1, 1}, {1, false, 0, 1}, {0, true, 0, 0}};
    for (const Case &c : cases) {
        Window->Unprojected = c.unprojected;
        Window->chConfirm->setChecked(c.confirmed);
        Save();
        for (const QVariant &row : Column("select IS_PROECTED || '/' || IS_INFO_ONLY from WINS where \"ORDER\" = 5000"))
            EXPECT_EQ(row.toString(), QStringLiteral("%1/%2").arg(c.projected).arg(c.infoOnly))
                << int(c.unprojected) << c.confirmed;
    }
}

TEST_F(PositionSaveTest, OrderedGlassCountsAsChangedFromOneMillimetre)
{
    TMainFrame *frame = AddFrame();
    // The opening's unit was ordered as 5201.
    frame->GetPlaneGlass(frame->Planes.first()->Vertices.first().Corner)->Trans = 5201;
    TGlassDescr *glass = nullptr;
    double width = 0, height = 0;
    bool common = false;
    // Besides proving that the unit is found by its id, the call gives the descriptor and size
    // used for the stored row below. The row then agrees with the model in everything listed, and
    // the width alone is varied.
    ASSERT_TRUE(frame->FindPlaneByGlassId(5201, glass, width, height, common));
    prepare({"insert into GLASS_TRANS (ID, STATE) values (5300, 1100)",
             QStringLiteral("insert into GLASSES (ID, ORD_ID, POS, TRANS, WSHOP, WIDTH, HEIGHT, PACK_TYPE, GTYPE1, "
                            "GTYPE2, GTYPE3, GSZ1, GSZ2, GSZ3, FTYPE1, FTYPE2, FSZ1, FSZ2) values (5201, 5000, 3, "
                            "5300, 0, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13)")
                 .arg(width)
                 .arg(height)
                 .arg(glass->PckTp)
                 .arg(glass->GlsTp[0])
                 .arg(glass->GlsTp[1])
                 .arg(glass->GlsTp[2])
                 .arg(glass->GlsSz[0])
                 .arg(glass->GlsSz[1])
                 .arg(glass->GlsSz[2])
                 .arg(glass->FlrTp[0])
                 .arg(glass->FlrTp[1])
                 .arg(glass->FlrSz[0])
                 .arg(glass->FlrSz[1])});
    // The real check stops the save at any ordered unit; the step is reached only past it.
    Window->BlockManager->TransferCheck = [](bool) { return false; };
    // The limit itself counts as a change: 0.9 mm wider is passed over, exactly 1.0 mm wider is
    // offered.
    struct Case {
        double wider;
        int offered;
    } cases[] = {{0.9, 0}, {1.0, 1}};
    for (const Case &c : cases) {
        write(QStringLiteral("update GLASSES set WIDTH = %1 where ID = 5201").arg(width + c.wider));
        Dialogs.Offered = 0;
        // Set anew for each turn, so that both saves treat the position as changed whatever the
        // one before left in the flags.
        Window->BlockManager->ChangeFlags = TBlockChange::Position;
        // The answer is queued only for the turn that should bring up the warning, so no unused
        // answer is left over from the first.
        if (c.offered)
            ui.answer(vh::ui::IdOk);
        Save();
        EXPECT_EQ(Dialogs.Offered, c.offered) << c.wider;
        // Cancelled: the ordered unit stays as it was stored.
        EXPECT_EQ(Column("select ID from GLASSES where ORD_ID = 5000"), QList<QVariant>{5201}) << c.wider;
    }
    // One message from two saves: the 0.9 mm turn stayed silent.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Внимание!!! Изменявшиеся стеклопакеты не будут сохранены!"));
}

// A vent valve's line is stored with its sash, offset and bar, every other line without a place.
TEST_F(PositionSaveTest, VentValveLinesKeepTheirPlace)
{
    SelDops dops;
    dops.Add({{"POS", Pos}, {"PURP", "PODO"}, {"CNT", 1}, {"TRANS", 0}});
    // With a count of 2 this row is stored twice, each piece with the same place 2/150/4. The
    // plain item before it gets 0/0/-1.
    dops.Add({{"POS", Pos},
              {"PURP", "VEVA"},
              {"CNT", 2},
              {"TRANS", 0},
              {"VENT_VALVE_TRNS", 2},
              {"VENT_VALVE_FROM", 150},
              {"VENT_VALVE_INSTALLED_PROFILE_ID", 4}});
    Window->BlockManager->SaveDops();
    EXPECT_EQ(dops.Saved, QStringList({"PODO3", "VEVA3", "VEVA3"}));
    EXPECT_EQ(dops.Places, QStringList({"0/0/-1", "2/150/4", "2/150/4"}));
}

TEST_F(PositionSaveTest, HandedOverNetsAreStoredForTheRestOfTheirCount)
{
    // Five nets are ordered in each case: with 3 handed over 2 remain to be stored, with all 5
    // handed over none.
    struct Case {
        int handedOver, stored;
    } cases[] = {{3, 2}, {5, 0}};
    for (const Case &c : cases) {
        // Made anew in each turn, so the rows and the record of stored items start empty.
        SelDops dops;
        dops.Add({{"POS", Pos},
                  {"PURP", "MSKP"},
                  {"CNT", 5},
                  {"TRANS", 1},
                  {"TRANSOM", 1},
                  {"TRANS_CNT", c.handedOver},
                  {"W", 600},
                  {"L", 1200},
                  {"TRANS_W", 600},
                  {"TRANS_L", 1200},
                  {"ID", 7},
                  {"COST_ZCUP", 50.0},
                  {"COST_PROD", 100.0}});
        // Not handed over, so it is stored once for each of its 2 pieces.
        dops.Add({{"POS", Pos}, {"PURP", "PODO"}, {"CNT", 2}, {"TRANS", 0}});
        // This item is handed over and the next one belongs to position 4; neither may appear
        // among the saved ones.
        dops.Add({{"POS", Pos}, {"PURP", "OTLV"}, {"CNT", 1}, {"TRANS", 4}});
        dops.Add({{"POS", 4}, {"PURP", "MSKP"}, {"CNT", 1}, {"TRANS", 0}});
        // The rows are counted through the same transaction that wrote them and rolled back at the
        // end of the turn, so the second case does not find the nets of the first.
        base->TrW.startIfNotActive();
        Window->BlockManager->SaveDops();
        EXPECT_EQ(scalar(base->TrW, "select count(*) from MOSKITKI where ORD_ID = 5000").toInt(), c.stored)
            << c.handedOver;
        // The row's price covers the ordered count: 100 / 5 = 20 for one net. Dividing by the 2
        // that remain would give 50.
        EXPECT_EQ(scalar(base->TrW, "select count(*) from MOSKITKI where COST_PROD <> 20").toInt(), 0);
        EXPECT_EQ(dops.Saved, QStringList({"PODO3", "PODO3"}));
        // Any filter put on the rows while saving must be off again, since the additional-items
        // window goes on using the same table.
        EXPECT_FALSE(dops.Rows.filtered());
        base->TrW.rollback();
    }
}

TEST_F(PositionSaveTest, HardwareOnlySaveIsRefusedWhenTheRowsHaveHardware)
{
    prepare({"insert into WINS (ID, \"ORDER\", POS) values (5101, 5000, 3)",
             "insert into FURNITURA (ID, WIN_ID, COMPON) values (5102, 5101, 5010)"});
    AddFrame();
    // The save is limited to the hardware by the second flag, while the stored row 5101 already
    // has a hardware line.
    Window->BlockManager->ChangeFlags = TBlockChange::Position | TBlockChange::HardwareOnly;
    ui.answer(vh::ui::IdOk);
    EXPECT_EQ(Save(), TPositionSave::HardwareRefused);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Сохранение фурнитуры для позиции № 3 не возможно"));
    // Both flags survive the refusal, so the change is not taken for saved, and the single
    // hardware row is neither replaced nor doubled.
    EXPECT_EQ(Window->BlockManager->ChangeFlags, TBlockChange::Position | TBlockChange::HardwareOnly);
    EXPECT_EQ(Column("select count(*) from FURNITURA").value(0).toInt(), 1);
}

TEST_F(PositionSaveTest, PositionWithHandedOverPartsIsSkippedAndReported)
{
    // Only an additional item is handed over: the save's check includes them.
    prepare({"insert into WINS (ID, \"ORDER\", POS) values (5101, 5000, 3)",
             "insert into DOP_ELEMS (ID, ORD_ID, WIN_ID, TRANS) values (5141, 5000, 5101, 7)"});
    AddFrame();
    Window->BlockManager->ChangeFlags = TBlockChange::Position;
    EXPECT_EQ(Save(), TPositionSave::Transferred);
    EXPECT_EQ(Window->BlockManager->Transferred, 1);
    // Still the one inserted row; a save that went through would have made three.
    EXPECT_EQ(Column("select count(*) from WINS where \"ORDER\" = 5000").value(0).toInt(), 1);
    EXPECT_EQ(Window->BlockManager->ChangeFlags, TBlockChange::Position);
}

TEST_F(PositionSaveTest, FailureAfterTheWindowRowsRolledBackLeavesRowsAndModelAsBefore)
{
    prepare({"insert into WINS (ID, \"ORDER\", POS, DESCR, STATE, LASTUPD, GRAPH, W) values (5101, 5000, 3, 'было', "
             "1100, '2024-03-01 10:00:00', 'старый архив', 900)",
             "insert into ELEMS (ID, WIN, PROF) values (5111, 5101, 1)",
             "insert into GLASSES (ID, ORD_ID, POS, WIDTH) values (5121, 5000, 3, 700)",
             "insert into FURNITURA (ID, WIN_ID, COMPON) values (5131, 5101, 5010)"});
    Window->BlockManager->OpenedStamp = base->ReadPositionStamp(Order, Pos); // as the opening read them
    TMainFrame *frame = AddFrame();
    // Local to this test, while the frame lives on in the window until TearDown. The frame must
    // get the real module back before the test ends, or it would keep a pointer to a destroyed
    // object.
    FailingHardware failing;
    frame->FurDM = &failing;
    Window->BlockManager->ChangeFlags = TBlockChange::Position;
    Window->Modified = 1;
    // Taken before the save, from the database and from the model, because a failure has to leave
    // both as they were.
    const QStringList before = Stored();
    const QList<int32_t> glassIds = GlassIds(*frame);

    // The transaction is handled here and not by Save(), because the exception has to be followed
    // by a rollback.
    base->TrW.start();
    EXPECT_THROW(Window->BlockManager->SavePosition(), std::runtime_error);
    base->TrW.rollback();
    EXPECT_EQ(Stored(), before);
    // The database is restored by the rollback, but the ids in the model are not part of it: the
    // save may hand them to the frame only after everything has been written.
    EXPECT_EQ(GlassIds(*frame), glassIds);
    EXPECT_EQ(Window->BlockManager->ChangeFlags, TBlockChange::Position);
    EXPECT_EQ(Window->Modified, 1);

    // Saved again, it goes through.
    frame->FurDM = FurDM;
    EXPECT_EQ(Save(), TPositionSave::Saved);
    EXPECT_EQ(Column("select count(*) from WINS where \"ORDER\" = 5000").value(0).toInt(), 3);
    // The completed save gives the glass new ids, which shows that the equality after the failure
    // was not trivial.
    EXPECT_NE(GlassIds(*frame), glassIds);
    EXPECT_EQ(Window->BlockManager->ChangeFlags, 0);
    EXPECT_EQ(Window->Modified, 0);
}

TEST(UnprojCutParamTest, KindAndPlaceReadBackAndArcAndRightAnglesAdded)
{
    // The expected value is put together from separate bits. Kind and place share the bits under
    // 0xFC, a right first angle adds 1, a right second angle adds 2 and a radius adds 512. The
    // fourth case has kind 3, place 1, a radius and a right second angle: 8 + 512 + 2 = 522.
    struct Case {
        uint8_t kind, place;
        double radius, angle1, angle2;
        int32_t param;
    } cases[] = {
        {1, 8, 0, 45, 45, 4 | 0x80 | 0x40}, {1, 2, 0, 45, 45, 4 | 0x80}, {3, 4, 0, 90, 45, 8 | 0x40 | 1},
        {3, 1, 500, 45, 90, 8 | 512 | 2},   {0, 32, 0, 45, 45, 64},      {0, 16, 0, 90, 90, 3},
    };
    for (const Case &c : cases) {
        TUnprojImpostDescr d;
        d.PType = c.kind;
        d.PosType = c.place;
        d.R = c.radius;
        d.Ang1 = c.angle1;
        d.Ang2 = c.angle2;
        const int32_t param = TForm2::UnprojCutParam(d);
        EXPECT_EQ(param, c.param) << int(c.kind) << " " << int(c.place);
        // The mask removes the angle and arc bits before decoding: 522 & 0xFC leaves 8, which
        // reads back as kind 3 and place 1.
        EXPECT_EQ(DecodeElemKind(uint8_t(param & 0xFC)), c.kind);
        EXPECT_EQ(DecodeElemPlace(uint8_t(param & 0xFC)), c.place);
    }
}

TEST_F(PositionSaveTest, UnprojectedElementsAndGlassAreWrittenForEveryWindowRow)
{
    Window->Unprojected = 1;
    // Kind 3 at place 8 with two 45 degree cuts gives 8 + 0x80 + 0x40 = 200. The second element
    // adds the arc and a right first angle: 200 + 512 + 1 = 713. These are the PARAM values
    // expected below.
    TUnprojImpostDescr bar;
    bar.L = 1500;
    bar.ProfId = 101;
    bar.PType = 3;
    bar.PosType = 8;
    bar.Ang1 = bar.Ang2 = 45;
    TUnprojImpostDescr arc = bar;
    arc.R = 900;
    arc.Ang1 = 90;
    Window->AddUnprojImpostItems({bar, arc});
    TUnprojGlassItem unit;
    unit.Descr.Width = 640;
    unit.Descr.Height = 1320;
    unit.Descr.Glass.PckTp = 1;
    Window->AddUnprojGlassItems({unit});
    // Points into the window's own list item, not to the local unit, because the item is what
    // receives the stored glass id.
    TUnprojGlassDescr *stored = UnprojGlassDescrOf(Window->GlassItems.back().get());
    ASSERT_TRUE(stored);

    EXPECT_EQ(Save(), TPositionSave::Saved);
    // Every window row of the position gets the two elements, numbered from -1 down.
    EXPECT_EQ(Column("select E.N || '/' || E.PARAM || '/' || E.UNPROJ from ELEMS E join WINS W on W.ID = E.WIN "
                     "where W.\"ORDER\" = 5000 order by W.ID, E.N desc"),
              QList<QVariant>({"-1/200/1", "-2/713/1", "-1/200/1", "-2/713/1", "-1/200/1", "-2/713/1"}));
    // The list has one entry although there are three window rows: the elements are repeated for
    // each window row, the glass unit is stored once, and its id is handed back to the item.
    EXPECT_EQ(Column("select ID from GLASSES where ORD_ID = 5000 and POS = 3 and UNPROJ = 1 and WIDTH = 640"),
              QList<QVariant>{stored->Glass.IdGlass});
}

// A wood-aluminium position is saved with its overlay colour and every bar's overlay, and its
// stored design is read back as a wood-aluminium construction that keeps them.
TEST_F(PositionSaveTest, WoodAluminiumPositionKeepsItsOverlaysThroughSaveAndOpen)
{
    Window->Mat = 3;
    Window->BlockManager->AddFrame(
        TWAFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
    TWAFrame *frame = AsWoodAluFrame(Window->BlockFrames().last());
    ASSERT_NE(frame, nullptr);
    frame->FurDM = FurDM;
    frame->SetOverlayColor(QStringLiteral("RAL 7016@@"));
    // Each bar gets a different id, 301, 302 and so on, so bars that came back in another order
    // would be noticed.
    int32_t id = 300;
    for (TImpost *bar : frame->Bars)
        AsWoodAlu(bar)->OverlayId = ++id;
    frame->SetModified(true);
    EXPECT_EQ(Save(), TPositionSave::Saved);
    const QList<QVariant> graphs = Column("select GRAPH from WINS where \"ORDER\" = 5000");
    ASSERT_FALSE(graphs.isEmpty());

    // Read back as the block manager reads a stored position: the record's material decides.
    std::optional<std::vector<TSaveFrame>> records = ReadSvFrameBlock(Design(graphs.first().toByteArray()));
    ASSERT_TRUE(records && records->size() == 1);
    const std::unique_ptr<TMainFrame> built =
        TMainFrame::CreateFromSvFrame(records->front(), nullptr, nullptr, 1, TGlassDescr{}, nullptr);
    const TWAFrame *read = AsWoodAluFrame(built.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->OverlayColor, QStringLiteral("RAL 7016@@"));
    // An assertion that ends the test, because the loop uses one index for both lists.
    ASSERT_EQ(read->Bars.size(), frame->Bars.size());
    for (qsizetype i = 0; i < read->Bars.size(); ++i) {
        const TWAImpost *bar = AsWoodAlu(read->Bars[i]);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->OverlayId, AsWoodAlu(frame->Bars[i])->OverlayId);
        // The colour was set on the frame alone; after reading back each bar carries it too.
        EXPECT_EQ(bar->OverlayColor, QStringLiteral("RAL 7016@@"));
    }
}

namespace {

// Wood lookups of a test: the millings and profiles of the fake data, the colours of the demo
// database's wood module.
class DemoColourWood final : public FakeWoodLookup {
public:
    // Keeps a reference only, so the module has to outlive this object.
    explicit DemoColourWood(TWoodDM &module) : Module(module) {}
    bool GetSavedPositionColors(int32_t order, int32_t pos, int32_t &insideId, int32_t &outsideId) override
    {
        return Module.GetSavedPositionColors(order, pos, insideId, outsideId);
    }
    QString LoadUserColors(TWoodColors &colors, int32_t insideId, int32_t outsideId) override
    {
        return Module.LoadUserColors(colors, insideId, outsideId);
    }
    void LoadColorCosts(TColorDef &def) override { Module.LoadColorCosts(def); }
    bool GetColorCostParams(int32_t colorId, TColorDef *def, char material, QString &text) override
    {
        return Module.GetColorCostParams(colorId, def, material, text);
    }
    QString GetColorsDescr(const TWoodColors &colors) override { return Module.GetColorsDescr(colors); }
    QString GetColorDescr(int32_t colorId, bool ral) override { return Module.GetColorDescr(colorId, ral); }
    void AddPaintCost(const TWoodColors &colors, int32_t profSys, int32_t side, double length, double width,
                      TPaintComponents *collector, double &baseCost, double &currentCost) override
    {
        Module.AddPaintCost(colors, profSys, side, length, width, collector, baseCost, currentCost);
    }

private:
    TWoodDM &Module;
};

// The wood module on the demo database as the program's while it lives (760 teak, 763 enamel by
// RAL, priced for wooden profile system 2); the constructions look their millings up in fake data.
struct ProgramWood {
    TWoodCaches Caches;
    TWoodDM Module;
    // Takes a reference to Module and is therefore declared after it: members are built in the
    // order of declaration and destroyed in reverse.
    DemoColourWood Lookups{Module};
    ProgramWood(TOVBase &base, TFurDM &fur)
    {
        // The module gets its data, prices and caches before the globals make it reachable for the
        // rest of the program.
        Module.BindReferenceData(&base);
        Module.BindPrices(&fur);
        Module.Caches = &Caches;
        WoodDM = &Module;
        GlobalDataModules.WoodDM = &Lookups;
    }
    ~ProgramWood()
    {
        WoodDM = nullptr;
        GlobalDataModules.WoodDM = nullptr;
    }
    // The globals point to the members of this very object, and the destructor of a copy would
    // clear them while the original is still in use.
    ProgramWood(const ProgramWood &) = delete;
    ProgramWood &operator=(const ProgramWood &) = delete;

    // Teak outside, enamel RAL 9016 inside, with their painting costs.
    TWoodColors TwoColourSet()
    {
        // Builds the set used by the wood tests: two different colours, with RAL given for the
        // inside one only. The cost parameters and costs are loaded for each side separately, so
        // the module must already be bound to its data.
        TWoodColors colors;
        colors.Mode = 2;
        colors.TwoColors = 1;
        colors.Inside.ColorId = 763;
        colors.Inside.Type = 2;
        colors.Inside.RAL = 1;
        colors.Inside.Base = 1;
        colors.Inside.SetDescription(QStringLiteral("9016"));
        colors.Outside.ColorId = 760;
        colors.Outside.Type = 1;
        for (TColorDef *def : {&colors.Inside, &colors.Outside}) {
            QString text;
            Module.GetColorCostParams(def->ColorId, def, 'W', text);
            Module.LoadColorCosts(*def);
        }
        colors.Description = QStringLiteral("Тик@9016 RAL@");
        return colors;
    }
};

} // namespace

// A wooden position (frame, mullion, a sash, a two-colour set) stores its set as user colours,
// its elements with their ids and its paint components; opened again in a new window it is the
// same wooden tree with the same set, caption and price, and saved again it writes the same design.
TEST_F(PositionSaveTest, WoodenPositionStoresItsColourSetAndOpensWithIt)
{
    ProgramWood wood(*base, *furDM);
    // Hides the fixture's object of the same name within this test; the last check reads its list
    // of messages.
    vh::ui::ScriptedUi ui;
    ParamScope share(WD_CL_PERS, 60);
    // Wooden bars are cut from the demo's blank 600.
    Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
    Lookup.CompatRows.front().WD_PROF_BRUS = 600;
    Lookup.Profiles[101] = Lookup.CompatRows.front(); // rebuilt bars read their profile by id
    Window->Mat = 2;
    const TWoodColors colors = wood.TwoColourSet();
    {
        std::unique_ptr<TWFrame> made =
            TWFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 2, 1, TGlassDescr{}, 1);
        ASSERT_NE(made, nullptr);
        made->FurDM = FurDM;
        // The mullion goes into the selected opening, here the only one, and splits it in two. The
        // selection is then reset so that the sash goes into just the first of the halves.
        made->Planes.first()->Selected = 1;
        ASSERT_TRUE(made->StartVertImpost());
        made->FinishImpostInsert();
        ASSERT_EQ(made->Planes.size(), 2);
        made->DeselectPlanesExcept(nullptr);
        made->Planes.first()->Selected = 1;
        ASSERT_NE(made->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0), nullptr);
        // A milling for every operation the bars asked for: milled bars carry their colours.
        const auto asked = wood.Lookups.OperCalls;
        int32_t millingId = 700;
        // Skips pairs that already have a milling.
        for (const auto &[operation, system] : asked)
            if (!wood.Lookups.Operations.count({operation, system}))
                wood.Lookups.AddMilling(millingId++, operation, system, 10);
        // Comes after the millings have been added, and the colours follow it: a bar without a
        // milling would not carry them.
        made->SelectImpostProfile(true, false);
        made->SetWoodColors(colors);
        Window->BlockManager->AddFrame(std::move(made));
    }
    TMainFrame *frame = Window->BlockFrames().last();
    frame->SetModified(true);
    ASSERT_EQ(Save(), TPositionSave::Saved);

    // One pair of user colours, the one every element of every window row carries.
    const QList<QVariant> pairs =
        Column("select distinct E.WD_COLOR_IN || '/' || E.WD_COLOR_OUT from ELEMS E join WINS W on W.ID = E.WIN "
               "where W.\"ORDER\" = 5000");
    // Distinct over every element and window row, so a single pair means that the set was stored
    // once and shared.
    ASSERT_EQ(pairs.size(), 1);
    const QStringList ids = pairs[0].toString().split(QLatin1Char('/'));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
    // Sorted by the user colour's id, not by ID_COLOR: the inside colour 763 comes first, so its
    // row has the lower id.
    EXPECT_EQ(
        Column(QStringLiteral("select ID_COLOR from WD_CL_USER where ID in (%1, %2) order by ID").arg(ids[0], ids[1])),
        QList<QVariant>({763, 760}));
    const TWoodColors taken = frame->GetWoodColors();
    EXPECT_EQ(QString::number(taken.Inside.UserColorId), ids[0]) << "the frame keeps the ids once committed";
    EXPECT_EQ(QString::number(taken.Outside.UserColorId), ids[1]);
    EXPECT_GT(Column("select count(*) from WD_CL_USER_COMP where ORD_ID = 5000 and NUM_POS = 3")[0].toInt(), 0);
    // Remembered as the reference for the price computed after opening; the rows are written anew
    // later.
    const double price = Column("select COST_PROD from WINS where \"ORDER\" = 5000")[0].toDouble();

    // Opened as the order opening does, in a new window: the stored design of the position.
    const auto reopen = [this]() -> TWFrame * {
        // Closed first, so that open() runs the query with the new parameters.
        base->LocOrders.close();
        base->LocOrders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
        base->LocOrders.setParam(QStringLiteral("ARCH"), 1);
        base->LocOrders.setParam(QStringLiteral("ORD_ID"), Order);
        base->LocOrders.open();
        base->OpenPositions(Order);
        // From here on a null result means that the position was not found, that its design did
        // not open as exactly one frame, or that this frame is not a wooden one.
        if (!base->Positions.locate(QStringLiteral("POS"), Pos))
            return nullptr;
        const TStoredPosition loaded = base->LoadPositionWindows(Order, Pos);
        const QByteArray &stored = loaded.Design;
        // Destroys the previous window together with its frames, so earlier frame pointers must
        // not be used after this call. The window is made with the PVC parameters; that its
        // material is 2 afterwards comes from the stored design.
        Window = std::make_unique<TForm2>(nullptr, PvcParams(), &Dialogs);
        // Passes on the stamp read together with the design, so the new window knows which state
        // of the rows it was opened from.
        Window->BlockManager->OpenedStamp = loaded.Stamp;
        Window->PositionButton = std::make_unique<PositionButton>();
        Window->Loading = 0;
        if (!Window->BlockManager->OpenFrames(stored) || Window->BlockFrames().size() != 1)
            return nullptr;
        return AsWoodenFrame(Window->BlockFrames().first());
    };
    const auto storedDesign = [this] {
        const QList<QVariant> graphs = Column("select GRAPH from WINS where \"ORDER\" = 5000 order by ID");
        // An empty array if the position has no rows, which the caller checks for before comparing
        // designs.
        return graphs.isEmpty() ? QByteArray() : Design(graphs[0].toByteArray());
    };
    TWFrame *opened = reopen();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Window->Mat, 2);
    ASSERT_EQ(opened->Sashes.size(), 1);
    EXPECT_NE(AsWoodenFrame(opened->Sashes.first()), nullptr);
    EXPECT_TRUE(TWoodColors::Equals(opened->GetWoodColors(), colors));
    EXPECT_TRUE(TWoodColors::Equals(opened->Sashes.first()->GetWoodColors(), colors));
    // The set's description is "Тик@9016 RAL@"; the label shows its parts separated by blanks,
    // without the @ signs.
    EXPECT_EQ(Window->Label20->text(), QStringLiteral("Тик 9016 RAL"));
    double purchase = 0, sale = 0;
    opened->GetPriceParts(0, 1, purchase, sale);
    // The price is computed from the reopened construction and has to agree with the stored one to
    // within half of a hundredth.
    EXPECT_NEAR(sale, price, 0.005);

    // Saved again it keeps its user colours, and the design read back and saved once more holds
    // the same wooden records: their material, bars, sashes and extras (the colour keys among
    // them). The window's drawing scale, fitted at each opening, moves the coordinates by rounding.
    opened->SetModified(true);
    ASSERT_EQ(Save(), TPositionSave::Saved);
    EXPECT_EQ(Column("select distinct E.WD_COLOR_IN || '/' || E.WD_COLOR_OUT from ELEMS E join WINS W on "
                     "W.ID = E.WIN where W.\"ORDER\" = 5000"),
              pairs)
        << "the stored user colours are used again";
    // The design compared below is this one, written from a window that was itself opened from the
    // database. The next opening and saving should then change nothing but rounding.
    const QByteArray second = storedDesign();
    ASSERT_FALSE(second.isEmpty());
    opened = reopen();
    ASSERT_NE(opened, nullptr);
    opened->SetModified(true);
    ASSERT_EQ(Save(), TPositionSave::Saved);
    const std::optional<std::vector<TSaveFrame>> before = ReadSvFrameBlock(second);
    const std::optional<std::vector<TSaveFrame>> after = ReadSvFrameBlock(storedDesign());
    ASSERT_TRUE(before && after && before->size() == 1 && after->size() == 1);
    // Both records come from saves of a reopened window. Flags, numbers of parts and extras are
    // compared, the coordinates are not, because of the rounding described above.
    const TSaveFrame &a = before->front(), &b = after->front();
    EXPECT_EQ(b.Flags, a.Flags);
    EXPECT_EQ(b.Flags & SavedFlag::Wood, SavedFlag::Wood);
    EXPECT_EQ(b.Imposts.size(), a.Imposts.size());
    EXPECT_EQ(b.Planes.size(), a.Planes.size());
    ASSERT_EQ(b.Sashes.size(), a.Sashes.size());
    EXPECT_EQ(b.Extras.toHex(), a.Extras.toHex());
    // The sash is compared by its own extras, since it carries the colour set separately from the
    // frame.
    EXPECT_EQ(b.Sashes.front().Extras.toHex(), a.Sashes.front().Extras.toHex());

    // With the order open the position's stored colours win over the colour keys of its design.
    vh::db::Statement recolour(base->TrW,
                               QStringLiteral("update WD_CL_USER set ID_COLOR = 762 where ID = %1").arg(ids[0]));
    recolour.execute();
    // Committed so that the opening that follows, which reads from the database again, finds the
    // new colour.
    base->TrW.commit();
    opened = reopen();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetWoodColors().Inside.ColorId, 762);
    EXPECT_EQ(opened->GetWoodColors().Outside.ColorId, 760);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A typed-in wooden element's colour set is stored as user colours whose ids its record and the
// element take; a plastic element's record carries none.
TEST_F(PositionSaveTest, UnprojectedWoodenElementsStoreTheirColourSets)
{
    ProgramWood wood(*base, *furDM);
    Window->Mat = 2;
    Window->Unprojected = 1;
    TUnprojImpostDescr plastic;
    plastic.L = 1500;
    plastic.ProfId = 101;
    plastic.PType = 3;
    plastic.Mat = 'P';
    // A copy of the plastic element, so the two differ just in what makes an element wooden:
    // material, millings and colours.
    TUnprojImpostDescr wooden = plastic;
    wooden.Mat = 'W';
    wooden.Millings = {TMillingEntry{701, 1, 10, 0, 0}}; // a milled element carries its colours
    wooden.WoodColors = wood.TwoColourSet();
    // The same set on a bar of another length, to show that equal sets share their stored user
    // colours.
    TUnprojImpostDescr sameSet = wooden;
    sameSet.L = 700;
    Window->AddUnprojImpostItems({plastic, wooden, sameSet});

    EXPECT_EQ(Save(), TPositionSave::Saved);
    // The elements are repeated in each window row; distinct brings them back to three, and
    // coalesce makes a missing colour id readable as 0. Sorting by the text puts -1, -2 and -3 in
    // the order in which the elements were added.
    const QList<QVariant> rows =
        Column("select distinct E.N || ':' || coalesce(E.WD_COLOR_IN, 0) || '/' || coalesce(E.WD_COLOR_OUT, 0) "
               "from ELEMS E join WINS W on W.ID = E.WIN where W.\"ORDER\" = 5000 order by 1");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toString(), QStringLiteral("-1:0/0"));
    const QString pair = rows[1].toString().section(QLatin1Char(':'), 1);
    EXPECT_EQ(rows[2].toString().section(QLatin1Char(':'), 1), pair) << "one stored set for both";
    EXPECT_NE(pair, QStringLiteral("0/0"));
    // The second entry of the list is the first wooden element. Its record must hold the ids that
    // were stored, not merely the rows in the database.
    const auto *item = dynamic_cast<TImpListItem *>(Window->ListView1->topLevelItem(1));
    ASSERT_TRUE(item && item->Record.Descr);
    EXPECT_EQ(QStringLiteral("%1/%2").arg(item->Record.Descr->WdColorIn).arg(item->Record.Descr->WdColorOut), pair);
}
