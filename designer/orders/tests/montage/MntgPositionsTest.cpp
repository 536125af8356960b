/*
 * Checks how montage positions are measured, described, added, dragged in, updated and deleted,
 * from plain functions up to whole store operations. Two tests call free functions with tables of
 * inputs; the others run on a store with an open order. Those drive the store through its
 * datasets, where the current row of PosDS decides which object, operations and deletion a call
 * concerns, so the cursor must be placed before each check. Dragging tests first load the order's
 * contents, then drop rows by index and compare the per-row marks, which show what still lacks an
 * up-to-date position.
 */
#include "designer/orders/montage/MntgStore.h"
#include "designer/orders/tests/montage/MntgFixture.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using vh::ui::IdNo;
using vh::ui::IdYes;

// A construction's quantities: width, width plus both sides, area, one piece.
TEST(MntgPositions, ProductMeasuresFromWidthAndHeight)
{
    // Sizes come in millimetres and the measures in metres: prm2 is 1 + 2 * 1.5 = 4 and prm3 is 1
    // * 1.5 = 1.5.
    const TProductMeasures m = ProductMeasures(1000, 1500);
    EXPECT_DOUBLE_EQ(m.prm1, 1);
    EXPECT_DOUBLE_EQ(m.prm2, 4);
    EXPECT_DOUBLE_EQ(m.prm3, 1.5);
    EXPECT_DOUBLE_EQ(m.prm4, 1);
    EXPECT_DOUBLE_EQ(m.prm5, 0);
}

TEST(MntgPositions, DescriptionsAndTheWorkPrefix)
{
    // Sizes are printed with the current decimal separator, so the expected text is built from it
    // instead of fixing a point or a comma.
    const QString comma = QString(vh::text::decimalSeparator());
    struct Case {
        int Group;
        QString Type, Geo;
        double W, L;
        QString Work, Expected;
    };
    // Each group uses its own inputs: group 1 ignores them all, group 3 drops the geometry even
    // when given, and group 4 takes just the work text. Empty parts must not leave double spaces,
    // as "ПВрт 0x0" shows.
    const Case cases[] = {
        {1, "Окно", "Арка", 1, 2, "x", "Заказ"},
        {2, "Окно", "", 1200, 1500, "", "ПВрт Окно 1200x1500"},
        {2, "Окно", "Арка", 1200.5, 1500, "", "ПВрт Окно Арка 1200" + comma + "5x1500"},
        {2, "", "", 0, 0, "", "ПВрт 0x0"},
        {3, "Подоконники", "Арка", 250, 1200, "", "ДопВрт Подоконники 250x1200"},
        {4, "", "", 0, 0, "Демонтаж окон", "ДопРабота Демонтаж окон"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PositionDescr(c.Group, c.Type, c.Geo, c.W, c.L, c.Work), c.Expected) << c.Expected.toStdString();

    // The word is found in the middle of a text too, but a single occurrence goes, together with
    // its separator. A text without it stays as it is.
    const std::pair<QString, QString> strips[] = {
        {"ДопРабота Демонтаж окон", "Демонтаж окон"},
        {"Демонтаж окон", "Демонтаж окон"},
        {"Окна ДопРабота-ДопРабота", "Окна ДопРабота"},
        {"ДопРабота", ""},
    };
    for (const auto &[text, expected] : strips)
        EXPECT_EQ(StripWorkPrefix(text), expected) << text.toStdString();
}

class MntgPositionsTest : public vh::test::MntgFixture {
protected:
    void SetUp() override
    {
        vh::test::MntgFixture::SetUp();
        openOrder();
    }
    // The order's contents: windows 1 and 2, a sill, a glass item of another group.
    void contents(int32_t firstWindowCount = 1)
    {
        auto window = [](int32_t numPos, int32_t count) {
            MontageInputRec r;
            r.MON_GROUP = 2;
            r.NumPos = numPos;
            r.WinCnt = count;
            r.WinTp = 1;
            r.GeoTp = 1;
            r.prm1 = 1.2;
            r.prm2 = 4.2;
            r.prm3 = 1.8;
            r.prm4 = 1;
            r.DESCR = QStringLiteral("Окно %1").arg(numPos);
            return r;
        };
        MontageInputRec sill;
        sill.MON_GROUP = 3;
        sill.ELEM_ID = 21;
        sill.TABLE_ID = 1;
        // Slightly off 250 on purpose: sizes read from an order need not be round, and the row
        // must still match its position once dropped.
        sill.W = 250.0004;
        sill.L = 1200;
        sill.WinCnt = 2;
        sill.DESCR = QStringLiteral("Подоконник 250");
        MontageInputRec other;
        other.MON_GROUP = 5;
        other.DESCR = QStringLiteral("Стеклопакет");
        const MontageInputRec records[] = {window(1, firstWindowCount), window(2, 1), sill, other};
        store->RefreshOrderContents(records);
    }
    // One value per contents row, in row order: 1 where no position matches the row's present
    // data, 0 where one does or the row's group is not handled here.
    QVariantList marks() { return column(store->cdsInOrder, "CLR_CELL"); }
    // LOC_ID links the current PosDS row to its object, so the result depends on where the cursor
    // stands.
    TMObj &objectOfCurrent()
    {
        return store->GetPositionObject(store->PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger());
    }
};

} // namespace

// Each group added through the dialog's values: its fields, its object and its operations; a
// second order position is refused.
TEST_F(MntgPositionsTest, AddingEachGroup)
{
    const QDate date(2026, 7, 1);
    TPositionInput order{1, "Заказ", 1, 0, 0, 0, 0, 0, 0, 0, 0, date};
    EXPECT_FALSE(store->AddPosition(order)) << "the order position exists";
    EXPECT_EQ(store->PosDS.recordCount(), 1);

    TPositionInput window{2, "ПВрт Окно 1000x1500", 2, 1000, 1500, 1, 1, 0, 0, 0, 0, date};
    ASSERT_TRUE(store->AddPosition(window));
    // The order row comes first with 0. The window gives 1 + 2 * 1.5 = 4; its count of 2 does not
    // multiply the measure.
    EXPECT_EQ(column(store->PosDS, "prm2"), (QVariantList{0.0, 4.0}));
    // A window typed in the dialog has no number from the order's contents, so it gets -1.
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("NumPos")).asInteger(), -1);
    EXPECT_EQ(objectOfCurrent().Name, QStringLiteral("WIN"));
    EXPECT_EQ(objectOfCurrent().GetParam(QStringLiteral("prm3")), TObjValue::Double(1.5));
    EXPECT_EQ(objectOfCurrent().GetParam(QStringLiteral("DATE")), TObjValue::Integer(MontageDayCount(date)));
    EXPECT_EQ(column(store->OperDS, "ID"), (QVariantList{4, 5, 6, 7}));
    EXPECT_FALSE(store->HasUsedOperations());

    TPositionInput material{3, "ДопВрт Подоконники 250x1200", 3, 250, 1200, 0, 0, 1, 0, 0, 0, date};
    ASSERT_TRUE(store->AddPosition(material));
    EXPECT_EQ(objectOfCurrent().Name, QStringLiteral("DOP"));
    EXPECT_EQ(objectOfCurrent().GetParam(QStringLiteral("ELEM_TP")), TObjValue::Integer(1));
    EXPECT_EQ(objectOfCurrent().GetParam(QStringLiteral("ELEM_ID")), TObjValue::Integer(0));

    TPositionInput work{4, "ДопРабота Вывоз", 0, 0, 0, 0, 0, 0, 1500.5, 900.25, 2, date};
    ASSERT_TRUE(store->AddPosition(work));
    EXPECT_EQ(objectOfCurrent().Name, QStringLiteral("WRK"));
    EXPECT_EQ(objectOfCurrent().GetParam(QStringLiteral("CostZc")), TObjValue::Double(900.25));
    EXPECT_EQ(objectOfCurrent().GetParam(QStringLiteral("Usluga")), TObjValue::Double(2));
    EXPECT_TRUE(store->OperDS.isEmpty());
    // The work was entered with a count of 0, yet its full price is counted once, under service 2
    // from its input.
    EXPECT_EQ(store->GetTotalCost(2), 1500.5);

    // Clearing removes the order position as well, so the input refused at the start is now
    // accepted.
    store->ClearMontage();
    ASSERT_TRUE(store->AddPosition(order));
    EXPECT_TRUE(store->FHasOrderRow);
    EXPECT_EQ(objectOfCurrent().Name, QStringLiteral("ORD"));
    EXPECT_EQ(objectOfCurrent().GetParam(QStringLiteral("prm4")), TObjValue::Double(1));
}

// Dragged rows: new constructions and materials written and marked once; an existing one asked
// about, kept with its LOC_ID and object and given fresh unticked operations on Yes, untouched
// on No; rows of other groups skipped.
TEST_F(MntgPositionsTest, DraggingTheOrderContents)
{
    contents();
    EXPECT_EQ(marks(), (QVariantList{1, 1, 1, 0}));
    // Indexes refer to the contents rows: window 1, the sill and the group 5 item, which adds
    // nothing.
    store->DropOrderRows({0, 2, 3});
    EXPECT_EQ(column(store->PosDS, "Descr"),
              (QVariantList{QStringLiteral("Заказ"), QStringLiteral("Подоконник 250"), QStringLiteral("Окно 1")}))
        << "a material goes before the current position";
    EXPECT_EQ(marks(), (QVariantList{0, 1, 0, 0}));

    ASSERT_TRUE(store->PosDS.locate(QStringLiteral("NumPos"), 1));
    const int32_t loc = store->PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger();
    // The address is kept to prove later that an update changes this object in place and does not
    // replace it.
    const TMObj *object = &objectOfCurrent();
    gotoOperation(6);
    store->SetOperationUse(true);
    ASSERT_TRUE(store->HasUsedOperations());

    contents(3); // the window's count changed: red until it is updated
    EXPECT_EQ(marks(), (QVariantList{1, 1, 0, 0}));
    {
        vh::ui::ScriptedUi ui;
        ui.answer(IdNo);
        store->DropOrderRows({0});
        EXPECT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Позиция №1 уже существует! Обновить ее данные?"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Предупреждение"));
        EXPECT_EQ(ui.messages()[0].buttons(), vh::ui::Buttons::YesNo);
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::None);
    }
    EXPECT_TRUE(store->HasUsedOperations()) << "No leaves the position and its choices";
    EXPECT_EQ(marks(), (QVariantList{1, 1, 0, 0}));

    // Five rows, two refused: window 1 refused, window 2 added, the sill updated, window 1
    // updated, the sill refused.
    {
        vh::ui::ScriptedUi ui;
        // Answers are used up in the order the questions appear. Window 2 has no position yet, so
        // five rows raise four questions. The sill is asked about although its mark is 0:
        // existence raises the question, not a difference.
        ui.answer(IdNo).answer(IdYes).answer(IdYes).answer(IdNo);
        store->DropOrderRows({0, 1, 2, 0, 2});
        ASSERT_EQ(ui.messages().size(), 4);
        EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Подоконник 250 уже существует! Обновить данные?"));
    }
    EXPECT_EQ(store->PosDS.recordCount(), 4);
    ASSERT_TRUE(store->PosDS.locate(QStringLiteral("NumPos"), 1));
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger(), loc);
    EXPECT_EQ(&objectOfCurrent(), object);
    // The count lives both in the object and in the PosDS row, and an update must change the two
    // together.
    EXPECT_EQ(object->GetParam(QStringLiteral("COUNT")).AsInteger(), 3);
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("WinCnt")).asInteger(), 3);
    // The operations are offered anew, not added to the old ones, so each id appears once.
    EXPECT_EQ(column(store->OperDS, "ID"), (QVariantList{4, 5, 6, 7}));
    EXPECT_EQ(column(store->GrpDS, "GrpID").size(), 3);
    EXPECT_FALSE(store->HasUsedOperations());
    EXPECT_EQ(marks(), (QVariantList{0, 0, 0, 0}));

    const int before = store->PosDS.recordCount();
    store->DropOrderRows({3});
    EXPECT_EQ(store->PosDS.recordCount(), before);
}

// The order position is never deleted; another position goes with its operations and the rest
// is repriced and marked.
TEST_F(MntgPositionsTest, DeletingPositions)
{
    contents();
    store->DropOrderRows({0});
    store->PosDS.first();
    EXPECT_FALSE(store->DeleteCurrentPosition());
    EXPECT_EQ(store->PosDS.recordCount(), 2);

    store->PosDS.first();
    // Operation 1 is ticked while the order position is current, giving that position a price that
    // can be recalculated.
    gotoOperation(1);
    store->SetOperationUse(true);
    // Changed after the tick, so the order's cost can follow the new pair only if the deletion
    // reprices the remaining position.
    pairs.Current = {2, 0};
    ASSERT_TRUE(store->PosDS.locate(QStringLiteral("NumPos"), 1));
    EXPECT_TRUE(store->DeleteCurrentPosition());
    EXPECT_EQ(store->PosDS.recordCount(), 1);
    EXPECT_EQ(store->OperDS.recordCount(), 3) << "the order's operations only";
    // Window 1 has lost its position, so its row is marked again like the two never dropped.
    EXPECT_EQ(marks(), (QVariantList{1, 1, 1, 0}));
    store->PosDS.first();
    // Operation 1 costs 500, and the pair {2, 0} turns it into 500 * 2 + 0 = 1000.
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("Cost")).asFloat(), 1000);
}
