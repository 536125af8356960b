/*
 * Tests the rules for one criterion without a database: finding the order's row for it, weighing
 * closures by hand, then comparing the load with the limit. One shared order record feeds a table
 * of criteria, each with the reason expected or none. Two smaller tests pin down the row search
 * and the size check that comes before any reading of a record.
 */
#include "libs/capacitygate/DayCriteria.h"
#include "libs/capacitygate/DateCheck.h"
#include "testsupport/OrdDescrRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vh::capacitygate;

namespace {

// One criterion put to the shared order. A reason without a value means that the criterion does
// not close the day.
struct CriterionCase {
    const char *what;
    DayCriterion criterion;
    std::string materials;
    bool checkHandClosed;
    std::optional<QString> reason;
};

// "nstand" comes first so that a criterion "stand" matching by part of the name would take it.
vh::test::OrdDescrRecord orderRecord()
{
    vh::test::OrdDescrRecord r;
    r.add("nstand", 'P', 4).add("stand", 'P', 10).add("stand", 'W', 3).add("stand", 'A', 1);
    // The rows with 0 and -1 stand for amounts that switch a criterion off: even with the three
    // hand-closed flags set, the day stays open.
    r.add("door", 'P', 0.0).add("arc", 'P', -1.0).add("win_all", 0, 13).add("gls", 'W', 2.5);
    return r;
}

const QString Stand = QStringLiteral("Стандартные окна");

// Closures by hand are weighed before the limit, in the order material, group, criterion. For the
// limit, the order's 10 in "stand" P gives 110 + 80 + 10 = 200, which fits 200, while 111 gives
// 201 and closes. The exact-name case tells the rows apart: 191 + 10 = 201 closes, but the 4 of
// "nstand" would give 195 and pass. Flags count only once the order has a matching row, so an
// empty name or an order without materials stays open despite a closed group.
const CriterionCase CriterionCases[] = {
    {"fits under the limit", {.parName = "stand", .parDescr = Stand, .material = "P", .factVal = 100, .planVal = 80, .maxVal = 200}, "P", true, std::nullopt},
    {"fills the limit exactly", {.parName = "stand", .parDescr = Stand, .material = "P", .factVal = 110, .planVal = 80, .maxVal = 200}, "P", true, std::nullopt},
    {"one unit over the limit", {.parName = "stand", .parDescr = Stand, .material = "P", .factVal = 111, .planVal = 80, .maxVal = 200}, "P", true, "Превышен критерий: Стандартные окна"},
    {"a fraction over the limit", {.parName = "gls", .parDescr = "Стеклопакеты", .material = "W", .maxVal = 2}, "W", true, "Превышен критерий: Стеклопакеты"},
    {"criterion of a material the order lacks", {.parName = "stand", .material = "A", .maxVal = 0}, "PW", true, std::nullopt},
    {"order without materials", {.parName = "stand", .material = "P", .maxVal = 0, .grpHndlClosed = 1}, "", true, std::nullopt},
    {"name matched exactly, not as a part", {.parName = "stand", .parDescr = Stand, .material = "P", .factVal = 191, .maxVal = 200}, "P", true, "Превышен критерий: Стандартные окна"},
    {"empty name matches no row", {.parName = "", .material = "", .maxVal = 0, .grpHndlClosed = 1}, "P", true, std::nullopt},
    {"name the order does not report", {.parName = "imp", .material = "P", .maxVal = 0}, "P", true, std::nullopt},
    {"order value 0 is ignored", {.parName = "door", .material = "P", .hndlClosed = 1, .maxVal = 0, .grpHndlClosed = 1, .mtrlHndlClosed = 1}, "P", true, std::nullopt},
    {"order value -1 is ignored", {.parName = "arc", .material = "P", .hndlClosed = 1, .maxVal = 0, .grpHndlClosed = 1, .mtrlHndlClosed = 1}, "P", true, std::nullopt},
    {"unknown material letter applies to any material", {.parName = "stand", .material = "X", .maxVal = 1000, .mtrlHndlClosed = 1}, "W", true, "День закрыт вручную по материалу: 0"},
    {"blank material takes the whole-order row", {.parName = "win_all", .parDescr = "Окна", .material = " ", .maxVal = 12}, "P", true, "Превышен критерий: Окна"},
    {"material closed by hand wins", {.parName = "stand", .parDescr = Stand, .material = "P", .hndlClosed = 1, .maxVal = 0, .grpHndlClosed = 1, .mtrlHndlClosed = 1}, "P", true, "День закрыт вручную по материалу: ПВХ"},
    {"then the group closed by hand", {.parName = "stand", .parDescr = Stand, .material = "W", .hndlClosed = 1, .maxVal = 0, .grpHndlClosed = 1}, "W", true, "День закрыт вручную"},
    {"then the criterion closed by hand", {.parName = "stand", .parDescr = Stand, .material = "A", .hndlClosed = 1, .maxVal = 1000}, "A", true, "День закрыт вручную по критерию: Стандартные окна"},
    {"wooden material closed by hand", {.parName = "stand", .material = "W", .maxVal = 1000, .mtrlHndlClosed = 1}, "PW", true, "День закрыт вручную по материалу: Дерево"},
    {"aluminium material closed by hand", {.parName = "stand", .material = "A", .maxVal = 1000, .mtrlHndlClosed = 1}, "A", true, "День закрыт вручную по материалу: Алюминий"},
    {"hand-closed flags ignored when not asked", {.parName = "stand", .material = "P", .hndlClosed = 1, .maxVal = 10, .grpHndlClosed = 1, .mtrlHndlClosed = 1}, "P", false, std::nullopt},
    {"limit still counts without hand-closed flags", {.parName = "stand", .parDescr = Stand, .material = "P", .hndlClosed = 1, .maxVal = 9}, "P", false, "Превышен критерий: Стандартные окна"},
};

TEST(DayCriteria, CheckCriterionAgainstOrder)
{
    vh::test::OrdDescrRecord record = orderRecord();
    for (const CriterionCase &c : CriterionCases) {
        SCOPED_TRACE(c.what);
        // Date, groups and stage are not filled in; the load they would select is already in
        // factVal and planVal.
        DateQuery query;
        query.rec = record.record();
        query.materials = c.materials.data();
        query.materialCount = static_cast<std::int32_t>(c.materials.size());
        query.checkHandClosed = c.checkHandClosed;
        // A missing reason equals only another missing one, so an empty text in its place would
        // fail.
        EXPECT_EQ(CheckCriterion(c.criterion, query), c.reason);
    }
}

TEST(DayCriteria, FindOrdDescrRowTakesFirstMatch)
{
    vh::test::OrdDescrRecord record = orderRecord();
    const TOrdDescr &rec = *record.record();
    // Material 0 accepts any material, so the first "stand" row wins, the one for P at index 1.
    // Index 0 is "nstand", which must not match.
    EXPECT_EQ(FindOrdDescrRow(rec, "stand", 0), &rec.rows[1]);
    EXPECT_EQ(FindOrdDescrRow(rec, "stand", 'W'), &rec.rows[2]);
    EXPECT_EQ(FindOrdDescrRow(rec, "stand", 'V'), nullptr);
    // Names are compared with regard to case.
    EXPECT_EQ(FindOrdDescrRow(rec, "Stand", 0), nullptr);
    // A record without rows has a null array, so the search must go by the count and read nothing.
    EXPECT_EQ(FindOrdDescrRow(TOrdDescr{OrdDescrHeaderSize, OrdDescrRowSize, nullptr, 0}, "stand", 0), nullptr);
}

TEST(DayCriteria, RecordHeaderMustMatchThisLayout)
{
    vh::test::OrdDescrRecord record;
    TOrdDescr *rec = record.record();
    // A newly built record carries the right sizes even before it has rows.
    EXPECT_TRUE(CheckOrdDescrHeader(rec));
    EXPECT_FALSE(CheckOrdDescrHeader(nullptr));
    // Both sizes wrong, then each wrong alone: a check that looked at just one of them would let a
    // pair through.
    for (auto [size, rowSize] : {std::pair{16, 18}, {OrdDescrHeaderSize, 18}, {16, OrdDescrRowSize}}) {
        rec->Size = size;
        rec->SizeRow = rowSize;
        EXPECT_FALSE(CheckOrdDescrHeader(rec)) << size << " " << rowSize;
    }
}

} // namespace
