#include "designer/hardware/forms/FurnituraSelect.h"

#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/tests/JointTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/DataSetModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using vh::db::Value;

// Beside the demo's components: one without a cost group, one in a cost group with an addend,
// one of a purpose that is not listed.
const QStringList ManualRows = {
    QStringLiteral("INSERT INTO COST_GROUPS (ID, DESCR, K, B, KPROD, RECALC) VALUES (5700, 'Ручной', 1.25, 10, 1, 1)"),
    QStringLiteral(
        "INSERT INTO FUR_COMPONENTS (ID, DESCR, SYST_ID, COST_ZKUP, COST_PROD, PURP, ART, COST_GROUP, COLOR) "
        "VALUES (5700, 'Заглушка', 1, 12.5, 20, 'OTHR', 'Z-1', NULL, NULL)"),
    QStringLiteral(
        "INSERT INTO FUR_COMPONENTS (ID, DESCR, SYST_ID, COST_ZKUP, COST_PROD, PURP, ART, COST_GROUP, COLOR) "
        "VALUES (5701, 'Ручка латунная', 1, 200, 300, 'HNDL', 'H-5', 5700, 1)"),
    QStringLiteral("INSERT INTO FUR_COMPONENTS (ID, DESCR, SYST_ID, COST_ZKUP, COST_PROD, PURP, ART, COST_GROUP) "
                   "VALUES (5702, 'Прокладка', 1, 3, 4, 'ZZZZ', 'S-1', 3)"),
};

// The hardware module of a test: every request kept, the answer scripted.
class RecordingHardware : public FakeHardwareLookup {
public:
    std::vector<TSashHardwareRequest> Requests;
    bool Refuse = false;
    QString Message;
    std::vector<TSashHardwareRow> Rows;

    bool CalcSashFurnitura(const TSashHardwareRequest &request, TSashHardwareResult &result) override
    {
        Requests.push_back(request);
        result.Message = Message;
        if (Refuse)
            return false;
        result.Rows = Rows;
        result.HandleHeight = 999;
        return true;
    }
};

// A sash 880 wide and 480 high inside (the rectangle fixture at 1 mm a unit) of the demo's sash
// profile 3 with the white handle, in the turning groups 1 and 2 of the standard system. Its
// mullion is a cover strip that the right bar can be made to close on.
struct DemoSash {
    PlainRectangle Rf;
    TFurGrpHE Group{QStringLiteral("WIN RTFL CNS BOX STD WD=880 HD=480"), 1, QStringLiteral("1,2")};
    TMainFrame &Frame = Rf.Frame;

    DemoSash(THardwareLookup *hardware, TFrameKind kind)
    {
        Frame.FurDM = hardware;
        Frame.KindCode = kind;
        Frame.HandleId = 1;
        Frame.OverlayColorId = 1;
        Frame.FrameProf.ID = 3;
        Frame.FurGroup = &Group;
        Rf.Mullion->ProfType = 6;
        for (TImpost *bar : {Rf.Left, Rf.Bottom, Rf.Right, Rf.Top}) {
            bar->Kind = TBarKind::SashBar;
            bar->FurDM = hardware;
        }
        Rf.Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        Rf.Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        Rf.Bottom->PosFlags = PosFlag::Bottom | PosFlag::Horizontal;
        Rf.Top->PosFlags = PosFlag::Top | PosFlag::Horizontal;
    }
    ~DemoSash() { Rf.Right->ParentBars.clear(); }

    // The right bar closes on the cover strip, which keeps the other leaf's stulp gearbox.
    void CloseOnStrip(int32_t stulpId)
    {
        Rf.Right->ParentBars = {Rf.Mullion};
        Rf.Mullion->StulpId = stulpId;
    }
    // Two lines of an earlier calculation, or of a hand-made list.
    void GiveLines(int32_t manual)
    {
        Frame.InfoLines = {QStringLiteral("Петля нижняя - P-200"), QStringLiteral("Основной запор 800 - G-800")};
        Frame.InfoLineComponents = {2, 3};
        Frame.FurLines = {TWorkLine{.ElemId = 2, .Quantity = 1, .Purchase = 117, .Sale = 117},
                          TWorkLine{.ElemId = 3, .Quantity = 1, .Purchase = 546, .Sale = 546}};
        Frame.FurLineZones = {7, 2};
        Frame.FrameFlags = manual;
    }
};

class FurnituraSelectTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        prepare(ManualRows);
        createFurDM();
    }
    void TearDown() override
    {
        form.reset();
        FurDMFixture::TearDown();
    }

    TfmFurnituraSelect &open(THardwareLookup &hardware, const std::vector<TMainFrame *> &sashes)
    {
        form = std::make_unique<TfmFurnituraSelect>(*base, hardware);
        std::vector<TFurSelectItem> input;
        for (TMainFrame *sash : sashes)
            input.push_back(FurSelectItemOf(*sash));
        form->LoadItems(input);
        return *form;
    }

    // The grid index of a component's record.
    QModelIndex recordOf(int32_t componentId) const
    {
        vh::ui::DataSetGroupModel &m = *form->tvFur;
        const int idField = form->qrFur.fieldByName(QStringLiteral("ID")).index();
        for (int g = 0; g < m.rowCount(); ++g)
            for (int r = 0; r < m.rowCount(m.index(g, 0)); ++r) {
                const QModelIndex index = m.index(r, 1, m.index(g, 0));
                if (form->qrFur.valueAt(m.sourceRow(index), idField).asInt() == componentId)
                    return index;
            }
        return {};
    }
    void pick(int32_t componentId) { form->gdFur->setCurrentIndex(recordOf(componentId)); }

    QStringList shownLines() const
    {
        QStringList lines;
        for (int i = 0; i < form->lbOut->count(); ++i)
            lines << form->lbOut->item(i)->text();
        return lines;
    }

    RecordingHardware fake;
    std::unique_ptr<TfmFurnituraSelect> form;
};

} // namespace

// The components grouped by purpose in ascending code order, each group named by the purpose's
// description, or by its code when the purpose is not listed; the sash list names each sash by
// its bottom and its shorter side.
TEST_F(FurnituraSelectTest, GridGroupsComponentsByPurposeDescription)
{
    DemoSash sash(&fake, TFrameKind::TiltTurnL);
    TfmFurnituraSelect &f = open(fake, {&sash.Frame});
    EXPECT_EQ(f.windowTitle(), "Ручной выбор фурнитуры");
    EXPECT_EQ(f.size(), QSize(782, 395));
    ASSERT_EQ(f.cbItems->count(), 1);
    EXPECT_EQ(f.cbItems->itemText(0), "Элемент 1 (880,00,480,00)");

    vh::ui::DataSetGroupModel &m = *f.tvFur;
    ASSERT_EQ(m.columnCount(), 3);
    const QStringList captions = {m.headerData(0, Qt::Horizontal).toString(),
                                  m.headerData(1, Qt::Horizontal).toString(),
                                  m.headerData(2, Qt::Horizontal).toString()};
    EXPECT_EQ(captions, QStringList({"АРТ", "Наименование", "Цвет"}));
    EXPECT_EQ(f.gdFur->header()->sectionSize(1), 274);

    struct Case {
        int32_t component;
        const char *group;
    };
    const Case cases[] = {{1, "Ручка"}, {5701, "Ручка"}, {2, "Петля"}, {5700, "Прочее"}, {5702, "ZZZZ"}};
    for (const Case &c : cases) {
        const QModelIndex record = recordOf(c.component);
        ASSERT_TRUE(record.isValid()) << c.component;
        EXPECT_EQ(m.data(record.parent()).toString(), c.group) << c.component;
        EXPECT_TRUE(f.gdFur->isFirstColumnSpanned(record.parent().row(), QModelIndex()));
        EXPECT_TRUE(f.gdFur->isExpanded(record.parent()));
    }
    EXPECT_EQ(m.data(recordOf(5701)).toString(), "Ручка латунная");
    EXPECT_EQ(m.data(recordOf(5701).siblingAtColumn(2)).toString(), "Белый");

    QStringList codes;
    const int purp = f.qrFur.fieldByName(QStringLiteral("PURP")).index();
    for (int g = 0; g < m.rowCount(); ++g)
        codes << f.qrFur.valueAt(m.sourceRow(m.index(0, 0, m.index(g, 0))), purp).asString();
    QStringList sorted = codes;
    sorted.sort();
    EXPECT_EQ(codes, sorted);
    EXPECT_EQ(codes.removeDuplicates(), 0);
}

// ">" adds the grid's component as one line of the spin edit's pieces, its purchase cost through
// its cost group when it has one, its sale cost as stored; the spin edit returns to 1.
TEST_F(FurnituraSelectTest, AddTakesPiecesAndPricesThroughTheCostGroup)
{
    struct Case {
        int32_t component;
        int pieces;
        const char *line;
        double purchase, sale;
        const char *purpose;
    };
    const Case cases[] = {
        {5701, 5, "Ручка латунная - H-5", 200 * 1.25 + 10, 300, "HNDL"},
        {5700, 1, "Заглушка - Z-1", 12.5, 20, "OTHR"},
        {3, 2, "Основной запор 800 - G-800", 420 * 1.3, 546, "GETR"},
    };
    DemoSash sash(&fake, TFrameKind::TiltTurnL);
    for (const Case &c : cases) {
        TfmFurnituraSelect &f = open(fake, {&sash.Frame});
        pick(c.component);
        f.edCnt->setValue(c.pieces);
        f.btAdd->click();
        const TFurSelectItem &item = f.Items[0];
        ASSERT_EQ(item.Count(), 1) << c.component;
        EXPECT_EQ(item.Lines, QStringList{c.line});
        EXPECT_EQ(item.LineComponents, QList<int32_t>{c.component});
        ASSERT_EQ(item.Records.size(), 1u);
        EXPECT_EQ(item.Records[0].ElemId, c.component);
        EXPECT_EQ(item.Records[0].Quantity, c.pieces);
        EXPECT_DOUBLE_EQ(item.Records[0].Purchase, c.purchase) << c.component;
        EXPECT_DOUBLE_EQ(item.Records[0].Sale, c.sale);
        EXPECT_EQ(item.Records[0].Purpose, c.purpose);
        EXPECT_EQ(item.Zones, std::vector<int32_t>{0});
        EXPECT_EQ(item.Manual, 1);
        EXPECT_EQ(f.edCnt->value(), 1);
        EXPECT_EQ(shownLines(), QStringList{c.line});
    }
    EXPECT_TRUE(sash.Frame.InfoLines.isEmpty()) << "the dialog edits a copy";
}

// A double click on a component adds it; one on a group row adds nothing; without a sash nothing
// is added anywhere.
TEST_F(FurnituraSelectTest, DoubleClickOnRecordsOnlyAndNothingWithoutSash)
{
    DemoSash sash(&fake, TFrameKind::TiltTurnL);
    TfmFurnituraSelect &f = open(fake, {&sash.Frame});
    const QModelIndex handle = recordOf(5701);
    f.gdFur->setCurrentIndex(handle.parent());
    emit f.gdFur->doubleClicked(handle.parent());
    EXPECT_EQ(f.Items[0].Count(), 0);
    f.gdFur->setCurrentIndex(handle);
    emit f.gdFur->doubleClicked(handle);
    EXPECT_EQ(f.Items[0].LineComponents, QList<int32_t>{5701});

    TfmFurnituraSelect &none = open(fake, {});
    pick(5701);
    for (QPushButton *button : {none.btAdd, none.btDel, none.btDelAll, none.btAuto})
        button->click();
    EXPECT_TRUE(none.Items.empty());
    EXPECT_EQ(none.lbOut->count(), 0);
    EXPECT_TRUE(fake.Requests.empty());
}

// "X" removes the selected line with its record and zone, the last one leaving an empty entry;
// "XX" empties the entry with its display values and partner link. Either makes it manual.
TEST_F(FurnituraSelectTest, DeleteLinesAndDeleteAll)
{
    DemoSash sash(&fake, TFrameKind::TiltTurnL);
    sash.GiveLines(0);
    sash.CloseOnStrip(591);
    TfmFurnituraSelect &f = open(fake, {&sash.Frame});
    ASSERT_EQ(f.Items[0].PartnerLink, 591);

    f.lbOut->setCurrentRow(-1);
    f.btDel->click();
    EXPECT_EQ(f.Items[0].Count(), 2) << "no line selected";
    EXPECT_EQ(f.Items[0].Manual, 0);

    f.lbOut->setCurrentRow(0);
    f.btDel->click();
    EXPECT_EQ(f.Items[0].Lines, QStringList{"Основной запор 800 - G-800"});
    EXPECT_EQ(f.Items[0].Zones, std::vector<int32_t>{2});
    ASSERT_EQ(f.Items[0].Records.size(), 1u);
    EXPECT_EQ(f.Items[0].Records[0].ElemId, 3);
    EXPECT_EQ(f.Items[0].Manual, 1);
    EXPECT_EQ(shownLines(), QStringList{"Основной запор 800 - G-800"});

    emit f.lbOut->itemDoubleClicked(f.lbOut->item(0));
    EXPECT_EQ(f.Items[0].Count(), 0);
    EXPECT_TRUE(f.Items[0].Records.empty());
    EXPECT_TRUE(f.Items[0].Zones.empty());
    EXPECT_TRUE(f.Items[0].LineComponents.isEmpty());
    EXPECT_EQ(f.lbOut->count(), 0);

    TfmFurnituraSelect &again = open(fake, {&sash.Frame});
    again.btDelAll->click();
    TFurSelectItem empty;
    empty.Sash = &sash.Frame;
    empty.Manual = 1;
    EXPECT_EQ(again.Items[0], empty);
    EXPECT_EQ(again.lbOut->count(), 0);
}

// "Авт" asks with the sash's extents, a transom's lengths turned, handle mode 0, link 0 whatever
// the cover strip keeps, and takes the answer's rows as an automatic list.
TEST_F(FurnituraSelectTest, AutoAsksWithTheExtentsTransomTurned)
{
    struct Case {
        TFrameKind kind;
        int32_t bottom, handleSide, top, hingeSide, handleHeight;
        uint8_t stulp;
    };
    const Case cases[] = {
        {TFrameKind::TiltTurnL, 880, 480, 880, 480, 300, 1}, // the handle height of the hardware data
        {TFrameKind::Transom, 480, 880, 480, 880, 440, 0},   // half the top, which lies on its side
    };
    fake.Rows = {
        {.Descr = "Ножницы 800", .Art = "N-800", .CostZkup = 416, .CostProd = 420, .Cnt = 2, .Id = 37, .Zone = 4},
        {.Descr = "Ручка", .Art = "H-1", .CostZkup = 1, .CostProd = 2, .Cnt = 1, .Id = 1, .Zone = 10}};
    for (const Case &c : cases) {
        fake.Requests.clear();
        DemoSash sash(&fake, c.kind);
        sash.GiveLines(1);
        sash.CloseOnStrip(591);
        TfmFurnituraSelect &f = open(fake, {&sash.Frame});
        f.btAuto->click();
        ASSERT_EQ(fake.Requests.size(), 1u);
        const TSashHardwareRequest &r = fake.Requests[0];
        EXPECT_EQ(r.Group, &sash.Group);
        EXPECT_EQ((std::vector<int32_t>{r.BottomLength, r.HandleSideLength, r.TopLength, r.HingeSideLength}),
                  (std::vector<int32_t>{c.bottom, c.handleSide, c.top, c.hingeSide}))
            << int(c.kind);
        EXPECT_EQ(r.HandleHeight, c.handleHeight);
        EXPECT_EQ(r.HandleMode, 0);
        EXPECT_EQ(r.Sides, GetFrameKindSides(c.kind));
        EXPECT_EQ(r.ProfileId, 3);
        EXPECT_EQ(r.HandleListProfile, 3);
        EXPECT_EQ(r.Stulp, c.stulp);
        EXPECT_EQ(r.Link, 0);
        EXPECT_EQ(r.Color, 1);
        EXPECT_EQ(r.HandleId, 1);
        EXPECT_EQ(r.Owner, nullptr);

        const TFurSelectItem &item = f.Items[0];
        EXPECT_EQ(item.Lines, QStringList({"Ножницы 800 - N-800", "Ручка - H-1"}));
        EXPECT_EQ(item.LineComponents, QList<int32_t>({37, 1}));
        EXPECT_EQ(item.Zones, std::vector<int32_t>({4, 10}));
        ASSERT_EQ(item.Records.size(), 2u);
        EXPECT_EQ(item.Records[0], (TWorkLine{.ElemId = 37, .Quantity = 2, .Purchase = 416, .Sale = 420}));
        EXPECT_EQ(item.Manual, 0);
        EXPECT_EQ(shownLines(), item.Lines);
        EXPECT_EQ(sash.Frame.InfoLines.size(), 2) << "the sash keeps its own list";
    }
}

// A refused calculation shows its message in an error box under the application title and
// leaves the entry and its shown lines as they were.
TEST_F(FurnituraSelectTest, AutoRefusalShowsTheMessageAndChangesNothing)
{
    fake.Refuse = true;
    fake.Message = QStringLiteral("Не удалось подобрать фурнитуру");
    DemoSash sash(&fake, TFrameKind::TiltTurnL);
    sash.GiveLines(0);
    TfmFurnituraSelect &f = open(fake, {&sash.Frame});
    pick(5700);
    f.btAdd->click();
    const TFurSelectItem before = f.Items[0];
    const QStringList shown = shownLines();
    ui.answer(vh::ui::IdOk);
    f.btAuto->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, fake.Message);
    EXPECT_EQ(ui.messages()[0].caption, vh::ui::applicationTitle());
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_EQ(f.Items[0], before);
    EXPECT_EQ(shownLines(), shown);
}

// On the demo sash "Авт" replaces a hand-made list by the rows of the module's result list, in
// its order, and the entry is automatic again.
TEST_F(FurnituraSelectTest, AutoOnTheDemoSashTakesTheResultList)
{
    DemoSash sash(furDM.get(), TFrameKind::TiltTurnL);
    sash.GiveLines(1);
    TfmFurnituraSelect &f = open(*furDM, {&sash.Frame});
    f.btAuto->click();
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.messages()[0].text.toStdString();

    TFurSelectItem expected;
    expected.Sash = &sash.Frame;
    vh::db::MemDataSet &ff = furDM->FurFull;
    for (ff.first(); !ff.eof(); ff.next()) {
        const int32_t id = ff.fieldByName("ID").asInteger();
        expected.Lines << ff.fieldByName("DESCR").asString() + " - " + ff.fieldByName("ART").asString();
        expected.LineComponents << id;
        expected.Records.push_back({.ElemId = id,
                                    .Quantity = ff.fieldByName("CNT").asInteger(),
                                    .Purchase = ff.fieldByName("COST_ZKUP").asFloat(),
                                    .Sale = ff.fieldByName("COST_PROD").asFloat()});
        expected.Zones.push_back(ff.fieldByName("ZONE").asInteger());
    }
    EXPECT_GE(expected.Count(), 5);
    EXPECT_TRUE(expected.LineComponents.contains(30)) << "the gearbox of a 480 mm handle side";
    EXPECT_EQ(f.Items[0], expected);
    EXPECT_EQ(shownLines(), expected.Lines);
}

// The design window's command writes the entries back only on OK: after Cancel the sashes keep
// their lists; OK without edits gives each sash what it had; OK after edits writes them.
TEST_F(FurnituraSelectTest, OkWritesBackCancelKeeps)
{
    DemoSash first(&fake, TFrameKind::TiltTurnL);
    first.GiveLines(1);
    first.CloseOnStrip(591);
    DemoSash second(&fake, TFrameKind::TurnR);
    const std::vector<TMainFrame *> sashes = {&first.Frame, &second.Frame};
    const TFurSelectItem firstBefore = FurSelectItemOf(first.Frame);
    const TFurSelectItem secondBefore = FurSelectItemOf(second.Frame);
    const auto edit = [this](QObject *dialog) {
        auto &f = *static_cast<TfmFurnituraSelect *>(dialog);
        f.btDelAll->click();
        f.cbItems->setCurrentIndex(1);
        pick(5701);
        f.btAdd->click();
    };

    form = std::make_unique<TfmFurnituraSelect>(*base, fake);
    ui.answerModal(vh::ui::mrCancel, edit);
    EXPECT_EQ(EditSashHardware(*form, sashes), vh::ui::mrCancel);
    EXPECT_EQ(FurSelectItemOf(first.Frame), firstBefore);
    EXPECT_EQ(FurSelectItemOf(second.Frame), secondBefore);

    ui.answerModal(vh::ui::mrOk);
    EXPECT_EQ(EditSashHardware(*form, sashes), vh::ui::mrOk);
    EXPECT_EQ(FurSelectItemOf(first.Frame), firstBefore);
    EXPECT_EQ(FurSelectItemOf(second.Frame), secondBefore);
    EXPECT_EQ(first.Frame.FrameFlags, 1);
    EXPECT_EQ(first.Rf.Mullion->StulpId, 591);

    ui.answerModal(vh::ui::mrOk, edit);
    EXPECT_EQ(EditSashHardware(*form, sashes), vh::ui::mrOk);
    EXPECT_TRUE(first.Frame.FurLines.empty());
    EXPECT_TRUE(first.Frame.InfoLines.isEmpty());
    EXPECT_EQ(first.Rf.Mullion->StulpId, 0);
    EXPECT_EQ(second.Frame.InfoLineComponents, QList<int32_t>{5701});
    EXPECT_EQ(second.Frame.FurLineZones, std::vector<int32_t>{0});
    EXPECT_EQ(second.Frame.FrameFlags & 1, 1);
}
