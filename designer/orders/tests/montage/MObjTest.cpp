#include "designer/orders/montage/MObj.h"
#include "designer/orders/tests/montage/MntgFixture.h"

#include <gtest/gtest.h>

namespace {

using vh::test::MntgFixture;

QStringList Names(const TMObj &obj)
{
    QStringList names;
    for (const TObjPrm &p : obj.Params())
        names << p.Name;
    return names;
}

class MObjTest : public MntgFixture {
protected:
    void SetUp() override
    {
        MntgFixture::SetUp();
        createStore();
    }
    int32_t save(const TMObj &obj)
    {
        const int32_t id = obj.SaveToDb(base->TrW, Order);
        base->TrW.commit();
        return id;
    }
    TMObj reload(const QString &name, int32_t id)
    {
        TMObj obj(name);
        obj.LoadFromDb(base->Tr1, id);
        return obj;
    }
};

} // namespace

// A name set twice keeps the last value; names differing in case are two values; the list stays
// sorted by name; a missing name reads as the integer 0, as text "0".
TEST(MObj, ValuesByNameStaySortedAndExact)
{
    TMObj obj(QStringLiteral("WIN"));
    obj.SetParam(QStringLiteral("prm2"), TObjValue::Double(1.5));
    obj.SetParam(QStringLiteral("COUNT"), TObjValue::Integer(2));
    obj.SetParam(QStringLiteral("prm2"), TObjValue::Double(2.5));
    obj.SetParam(QStringLiteral("Count"), TObjValue::Integer(9));
    obj.SetParam(QStringLiteral("DESCR"), TObjValue::Text(QStringLiteral("Окно")));

    EXPECT_EQ(obj.Params().size(), 4u);
    EXPECT_EQ(obj.GetParam(QStringLiteral("prm2")), TObjValue::Double(2.5));
    EXPECT_EQ(obj.GetParam(QStringLiteral("COUNT")).AsInteger(), 2);
    EXPECT_EQ(obj.GetParam(QStringLiteral("Count")).AsInteger(), 9);
    QStringList sorted = Names(obj);
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    EXPECT_EQ(Names(obj), sorted);

    EXPECT_EQ(obj.FindParam(QStringLiteral("missing")), nullptr);
    EXPECT_EQ(obj.GetParam(QStringLiteral("missing")), TObjValue::Integer(0));
    EXPECT_EQ(obj.GetParam(QStringLiteral("missing")).AsText(), QStringLiteral("0"));
}

// Merging an object of the same name overwrites the values it has, adds the rest, keeps this
// object's own values and takes its SetID; an object of another name changes nothing.
TEST(MObj, AssignMergesOnlyTheSameName)
{
    TMObj order(QStringLiteral("ORD"));
    order.SetParam(QStringLiteral("prm4"), TObjValue::Integer(1));
    order.SetParam(QStringLiteral("COUNT"), TObjValue::Integer(1));
    TMObj saved(QStringLiteral("ORD"));
    saved.SetID = 44;
    saved.SetParam(QStringLiteral("COUNT"), TObjValue::Integer(3));
    saved.SetParam(QStringLiteral("HouseTp"), TObjValue::Integer(2));
    TMObj other(QStringLiteral("WIN"));
    other.SetID = 45;
    other.SetParam(QStringLiteral("prm4"), TObjValue::Integer(7));

    order.Assign(other);
    EXPECT_EQ(order.SetID, 0);
    EXPECT_EQ(order.GetParam(QStringLiteral("prm4")).AsInteger(), 1);

    order.Assign(saved);
    EXPECT_EQ(order.SetID, 44);
    EXPECT_EQ(order.GetParam(QStringLiteral("COUNT")).AsInteger(), 3);
    EXPECT_EQ(order.GetParam(QStringLiteral("HouseTp")).AsInteger(), 2);
    EXPECT_EQ(order.GetParam(QStringLiteral("prm4")).AsInteger(), 1);
}

// Values saved and read back keep their type and value, a double with all its digits; a date
// is written with its type and empty columns, so it does not come back.
TEST_F(MObjTest, SavedValuesReadBack)
{
    TMObj obj(QStringLiteral("WIN"));
    obj.SetParam(QStringLiteral("COUNT"), TObjValue::Integer(-3));
    obj.SetParam(QStringLiteral("prm1"), TObjValue::Double(1234.5678));
    obj.SetParam(QStringLiteral("prm2"), TObjValue::Double(0.1));
    obj.SetParam(QStringLiteral("DESCR"), TObjValue::Text(QStringLiteral("Окно 1200x1500")));
    obj.SetParam(QStringLiteral("WHEN"), TObjValue::Date(46000.5));
    const int32_t id = save(obj);

    EXPECT_EQ(
        scalar(base->Tr1,
               QStringLiteral("select PRM_ID || '/' || OBJ_TP || '/' || OBJ_ID from MONTAGE_SET where ID = %1").arg(id))
            .toString(),
        QStringLiteral("WIN/0/0"));
    const QString row = QStringLiteral("select %1 from MONTAGE_SET where OBJ_ID = %2 and PRM_ID = 'WHEN'");
    EXPECT_EQ(scalar(base->Tr1, row.arg(QStringLiteral("OBJ_TP")).arg(id)).toInt(), 7);
    EXPECT_EQ(scalar(base->Tr1, row.arg(QStringLiteral("PRM_INT")).arg(id)).toInt(), 0);
    EXPECT_EQ(scalar(base->Tr1, row.arg(QStringLiteral("PRM_FLT")).arg(id)).toDouble(), 0);
    EXPECT_EQ(scalar(base->Tr1, row.arg(QStringLiteral("PRM_CHR || '.'")).arg(id)).toString(), QStringLiteral("."));

    const TMObj back = reload(QStringLiteral("WIN"), id);
    EXPECT_EQ(back.SetID, id);
    EXPECT_EQ(back.GetParam(QStringLiteral("COUNT")), TObjValue::Integer(-3));
    EXPECT_EQ(back.GetParam(QStringLiteral("prm1")), TObjValue::Double(1234.5678));
    EXPECT_EQ(back.GetParam(QStringLiteral("prm2")), TObjValue::Double(0.1));
    EXPECT_EQ(back.GetParam(QStringLiteral("DESCR")), TObjValue::Text(QStringLiteral("Окно 1200x1500")));
    EXPECT_EQ(back.FindParam(QStringLiteral("WHEN")), nullptr);
    EXPECT_EQ(back.Params().size(), 4u);
}

// Rows read by their type code: 3 integer, 4 and 5 double, 8, 72 and 256 text; other codes
// dropped; names trimmed; values already held stay unless a row replaces them.
TEST_F(MObjTest, RowsReadByTheirTypeCode)
{
    write(
        QStringLiteral("insert into MONTAGE_SET (ID, PRM_ID, ORD_ID, OBJ_TP, PRM_INT, PRM_FLT, PRM_CHR, OBJ_ID) values "
                       "(900, 'DOP', 7, 0, 0, 0, '', 0)"));
    struct Row {
        const char *Name;
        int Type;
        TObjValue Expected;
    };
    const Row rows[] = {
        {"I", 3, TObjValue::Integer(11)},  {"S", 4, TObjValue::Double(2.25)},   {"D", 5, TObjValue::Double(2.25)},
        {"T8", 8, TObjValue::Text("txt")}, {"T72", 72, TObjValue::Text("txt")}, {"T256", 256, TObjValue::Text("txt")},
    };
    int id = 901;
    for (const Row &r : rows)
        write(QStringLiteral("insert into MONTAGE_SET values (%1, '%2 ', 7, %3, 11, 2.25, 'txt', 900)")
                  .arg(id++)
                  .arg(QLatin1String(r.Name))
                  .arg(r.Type));
    write(QStringLiteral("insert into MONTAGE_SET values (%1, 'DT', 7, 7, 11, 2.25, 'txt', 900)").arg(id++));

    TMObj obj(QStringLiteral("DOP"));
    obj.SetParam(QStringLiteral("I"), TObjValue::Integer(5));
    obj.SetParam(QStringLiteral("KEPT"), TObjValue::Integer(6));
    obj.LoadFromDb(base->Tr1, 900);
    for (const Row &r : rows)
        EXPECT_EQ(obj.GetParam(QLatin1String(r.Name)), r.Expected) << r.Name;
    EXPECT_EQ(obj.FindParam(QStringLiteral("DT")), nullptr);
    EXPECT_EQ(obj.GetParam(QStringLiteral("KEPT")).AsInteger(), 6);
    EXPECT_EQ(obj.SetID, 900);
}
