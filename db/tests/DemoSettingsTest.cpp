/*
 * Compares an XML settings file with the rows of the demo database, so that each default it names
 * can be looked up there. SetUp parses the file once per test, section() finds a block below the
 * root, and rows() turns attributes of an element into the parameters of a count query. The first
 * test is driven by a table of sections and queries. The second walks the glass units, checks
 * their panes and spacers one by one, and sums their sizes to look for a bead.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <tinyxml.h>

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

// The shared local settings of the demo installation name defaults that the demo data holds, so a
// first start on the demo database neither warns nor starts from a colour, glass or item that is
// not there.
class DemoSettingsTest : public vh::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QFile file(qEnvironmentVariable("ORV_SOURCE_DIR") + "/db/demo/Glazier.ini");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        settings.Parse(file.readAll().constData(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(settings.Error());
    }

    // Gives null both when the document has no root and when the root has no such child, so
    // callers assert on the result before they read from it.
    const TiXmlElement *section(const char *name) const
    {
        return settings.RootElement() ? settings.RootElement()->FirstChildElement(name) : nullptr;
    }

    // The rows sql finds with each parameter set from the attribute of its name: numbers as numbers.
    qint64 rows(const QString &sql, const TiXmlElement *element, const QStringList &attributes)
    {
        Statement st(tr, sql);
        for (const QString &name : attributes) {
            const char *text = element->Attribute(name.toUtf8().constData());
            // ASSERT_NE would not compile here, because gtest's fatal assertions need a function
            // that returns void. A missing attribute is therefore recorded as a failure and the
            // query still runs, with an empty text bound.
            EXPECT_NE(text, nullptr) << name.toStdString();
            bool number = false;
            // The text decides the type: "7" converts and is bound as an integer, while a text
            // such as "7a" leaves number false and is bound as a string.
            const int value = QString::fromUtf8(text ? text : "").toInt(&number);
            st.setParam(name, number ? Value(value) : Value(QString::fromUtf8(text ? text : "")));
        }
        st.execute();
        // A count without grouping yields exactly one row even when nothing matches, so the result
        // of fetch needs no check.
        st.fetch();
        return st.value(0).asInt64();
    }

    TiXmlDocument settings;
};

} // namespace

TEST_F(DemoSettingsTest, EveryDefaultOfTheDemoSettingsIsInTheDemoData)
{
    struct Reference {
        const char *section;
        const char *child; // none: the section's own attributes
        const char *sql;
        QStringList attributes;
    } references[] = {
        {"clrs",
         "i_p",
         "select count(*) from PROF_SYS_COLORS where PROF_SYS_ID = :p and COLOR_ID = :c and USED = 'Y'",
         {"p", "c"}},
        {"clrs", "i_p", "select count(*) from COLORS where ID = :u and SIDES = 16", {"u"}},
        {"mnets", nullptr, "select count(*) from MOSKIT_PR_TYPES where MOS_TP = :id and USED = 1", {"id"}},
        {"defs", nullptr, "select count(*) from MOSKIT_PR_TYPES where MOS_TP = :mnet_id and USED = 1", {"mnet_id"}},
        {"otlv",
         nullptr,
         "select count(*) from PROFILE where PURP = 'OTLV' and DESCR = :descr and COLOR_ID = :id",
         {"descr", "id"}},
        {"pod",
         nullptr,
         "select count(*) from PROFILE where PURP in ('PDK1', 'PDKM') and DESCR = :descr and COLOR_ID = :id",
         {"descr", "id"}},
    };
    for (const Reference &r : references) {
        SCOPED_TRACE(r.sql);
        const TiXmlElement *owner = section(r.section);
        ASSERT_NE(owner, nullptr);
        if (!r.child) {
            EXPECT_GT(rows(r.sql, owner, r.attributes), 0);
            continue;
        }
        int children = 0;
        for (const TiXmlElement *e = owner->FirstChildElement(r.child); e; e = e->NextSiblingElement(r.child)) {
            ++children;
            EXPECT_GT(rows(r.sql, e, r.attributes), 0) << "child " << children;
        }
        // Without this a section that has lost its children would pass, since the loop above would
        // have compared nothing.
        EXPECT_GT(children, 0);
    }
}

TEST_F(DemoSettingsTest, EachDefaultGlassUnitIsSoldByItsSupplierAndFitsABead)
{
    const TiXmlElement *glss = section("glss");
    ASSERT_NE(glss, nullptr);
    int units = 0;
    for (const TiXmlElement *unit = glss->FirstChildElement("i_g"); unit; unit = unit->NextSiblingElement("i_g")) {
        ++units;
        int chambers = 0;
        ASSERT_NE(unit->QueryIntAttribute("pckTp", &chambers), TIXML_NO_ATTRIBUTE);
        SCOPED_TRACE(chambers);
        int thickness = 0;
        // A unit has one pane more than it has chambers: pckTp 2 reads gls1 to gls3 with sz1 to
        // sz3 here, then flr1, flr2, flrSz1 and flrSz2 below.
        for (int pane = 1; pane <= chambers + 1; ++pane) {
            const QString n = QString::number(pane);
            EXPECT_GT(rows("select count(*) from GLASS_PR_TYPES where PROVIDER = :prov and GLASS = :gls" + n +
                               " and GLASS_SZ = :sz" + n,
                           unit, {"prov", "gls" + n, "sz" + n}),
                      0)
                << "pane " << pane;
            thickness += QString::fromUtf8(unit->Attribute(("sz" + n).toUtf8().constData())).toInt();
        }
        for (int spacer = 1; spacer <= chambers; ++spacer) {
            const QString n = QString::number(spacer);
            EXPECT_GT(rows("select count(*) from GLASS_PR_FILLERS where PROVIDER = :prov and FILLER = :flr" + n, unit,
                           {"prov", "flr" + n}),
                      0);
            EXPECT_GT(rows("select count(*) from GLASS_PR_FRAMES where PROVIDER = :prov and FRAM_SZ = :flrSz" + n, unit,
                           {"prov", "flrSz" + n}),
                      0);
            thickness += QString::fromUtf8(unit->Attribute(("flrSz" + n).toUtf8().constData())).toInt();
        }
        // The bead must fit the whole unit, panes and spacers together: sizes 4, 16 and 4 look for
        // a bead with SZ 24. A bead of any style in system 1 will do.
        Statement beads(tr, "select count(*) from SHTAPIK where PROF_SYS = 1 and SZ = :SZ");
        beads.setParam("SZ", thickness);
        beads.execute();
        beads.fetch();
        EXPECT_GT(beads.value(0).asInt64(), 0) << thickness << " mm";
    }
    EXPECT_GT(units, 0);
}
