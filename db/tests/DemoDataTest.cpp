// The demo database as a company starts from it: every reference item a first order meets is
// there, linked to what uses it, and priced.
#include <gtest/gtest.h>

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

// Adds nothing to the fixture; it only gives the test below a suite name of its own.
class DemoDataTest : public vh::test::DbTest {};

} // namespace

// Works through one table of counting queries, from the PVC system over wood, beads, fittings,
// glass, sills, nets and installation to price periods, users and a sample order. The queries only
// read, and none depends on the one before, so a case can be added or moved freely. Many join the
// item to the tables an order reaches it through, so a row that exists but is not linked, or has
// no price, does not count.
TEST_F(DemoDataTest, EveryItemOfAFirstOrderIsThereAndPriced)
{
    // Counts use distinct kinds where one kind must not stand in for another. In the first case
    // the kinds are 1, 3 and 4 and the minimum is 3: two priced profiles of kind 1 and one of kind
    // 3 give 2 and fail. The beads for wood count pairs of system and thickness, so 2 systems with
    // 24 and 32 mm give 4. A colour added to system 1 with USED = 'Y' and SIDES 0, 1 or 2 is at
    // once held to the profile and hinge cover rules, so it needs its rows in the same change.
    const struct {
        // Names the case in the trace of a failure. For several of the -1 cases it describes the
        // rows being hunted, such as colours without a connector, so a failure there means that
        // such rows were found.
        const char *item;
        // A query giving one number. Cases that look for gaps use not exists to count the rows
        // that lack something. The hinge cover colour is looked up in two steps: the match with
        // the lowest ID in COLORS_COMPAT, else the default in COL_SIMPLE; with neither, the
        // comparison is null, no cover fits and the colour counts as a gap. An installation
        // operation passes with a cost above 0, with INTABLE = 'Y' or with HAND = 1. The order
        // query compares with a subselect for the current price period, which is an error if two
        // periods are current.
        const char *sql; // a count
        // The least number of rows or kinds that passes, so the demo data may grow without a
        // change here. A negative value asks for exactly none: 0 could not say that, since a count
        // is at least 0 and the check would pass with any number.
        qint64 atLeast;
    } cases[] = {
        {"PVC frame, sash and mullion, priced, for windows",
         "select count(distinct c.PROF_TP_ID) from COMPATIBLE1 c join PROF_SYSTM s on s.ID = c.SYS_ID "
         "join PROFILE p on p.ID = c.PROF_ID where s.MATERIAL = 'P' and c.WIN_TP_ID = 1 and c.PROF_TP_ID in (1, 3, 4) "
         "and p.COST_PROD > 0",
         3},
        {"PVC frame and sash for balcony doors",
         "select count(distinct c.PROF_TP_ID) from COMPATIBLE1 c join PROF_SYSTM s on s.ID = c.SYS_ID "
         "join PROFILE p on p.ID = c.PROF_ID where s.MATERIAL = 'P' and c.WIN_TP_ID = 2 and c.PROF_TP_ID in (1, 3) "
         "and p.COST_PROD > 0",
         2},
        // A Z section loses its overlap on both sides and must keep a visible width.
        {"PVC bars wider than their overlaps",
         "select count(*) from COMPATIBLE1 c join PROFILE p on p.ID = c.PROF_ID where c.SYS_ID = 1 "
         "and p.GABAR <= 2 * coalesce(p.W2, 0)",
         -1},
        {"PVC beads, priced", "select count(*) from PROFILE where SYS = 1 and PURP = 'SHTP' and COST_PROD > 0", 2},
        {"PVC reinforcement of frame, sash and mullion, priced",
         "select count(distinct p.ID) from IRON i join PROFILE p on p.ID = i.PROF_ID join PROFILE r on r.ID = i.IRN_ID "
         "where p.SYS = 1 and r.PURP = 'IRON' and r.COST_PROD > 0",
         6},
        // A block of windows is joined by connectors in the windows' colour.
        {"PVC colours without a priced block connector",
         "select count(*) from PROF_SYS_COLORS pc join COLORS c on c.ID = pc.COLOR_ID where pc.PROF_SYS_ID = 1 and "
         "pc.MAIN = 'Y' and c.SIDES in (0, 1, 2) and not exists (select 1 from COMPATIBLE1 k join PROFILE p on "
         "p.ID = k.PROF_ID where k.SYS_ID = 1 and k.WIN_TP_ID = 1 and k.PROF_TP_ID = 16 and p.PURP = 'SOED' and "
         "p.COLOR_ID = c.ID and p.COST_PROD > 0)",
         -1},
        {"PVC frames without priced drainage caps",
         "select count(*) from COMPATIBLE1 k where k.SYS_ID = 1 and k.PROF_TP_ID = 1 and not exists (select 1 from "
         "IRON i join PROFILE r on r.ID = i.IRN_ID where i.PROF_ID = k.PROF_ID and r.PURP = 'DRNG' and "
         "r.COST_PROD > 0)",
         -1},
        {"PVC welding joints",
         "select count(*) from DELTA_WELD w where exists (select 1 from PROFILE p where p.SYS = 1 and "
         "p.DELTA_GRP_ID = w.GRP_ID)",
         1},
        // A new window is offered and made only in the system's main colours.
        {"PVC colour set: white and two laminations, main",
         "select count(*) from PROF_SYS_COLORS pc join COLORS c on c.ID = pc.COLOR_ID where pc.PROF_SYS_ID = 1 and "
         "pc.USED = 'Y' and pc.MAIN = 'Y' and c.SIDES in (0, 1, 2)",
         3},
        {"PVC profiles in two laminations, priced",
         "select count(distinct p.COLOR_ID) from PROFILE p join COLORS c on c.ID = p.COLOR_ID where p.SYS = 1 and "
         "c.SIDES in (1, 2) and p.COST_PROD > 0",
         2},
        // A colour of the set without one of its bars makes a window that cannot be drawn in it.
        {"PVC colours without a priced frame, sash or mullion for windows, or frame and sash for doors",
         "select count(*) from PROF_SYS_COLORS pc join COLORS c on c.ID = pc.COLOR_ID cross join WIN_TYPES w "
         "where pc.PROF_SYS_ID = 1 and pc.USED = 'Y' and c.SIDES in (0, 1, 2) and w.ID in (1, 2) and "
         "(select count(distinct k.PROF_TP_ID) from COMPATIBLE1 k join PROFILE p on p.ID = k.PROF_ID where "
         "k.SYS_ID = 1 and k.WIN_TP_ID = w.ID and k.PROF_TP_ID in (1, 3, 4) and p.COLOR_ID = c.ID and "
         "p.COST_PROD > 0) < iif(w.ID = 1, 3, 2)",
         -1},
        {"PVC frame, sash and mullion without reinforcement",
         "select count(*) from COMPATIBLE1 k join PROFILE p on p.ID = k.PROF_ID where k.SYS_ID = 1 and "
         "k.PROF_TP_ID in (1, 3, 4) and not exists (select 1 from IRON i join PROFILE r on r.ID = i.IRN_ID where "
         "i.PROF_ID = p.ID and r.PURP = 'IRON' and r.COST_PROD > 0)",
         -1},
        // The cover a sash takes is the overlay colour matched to its profile's colour (or the
        // simple colour's default); a colour without one warns on every new sash.
        {"PVC colours without a priced hinge cover of their overlay colour in a sash-width group",
         "select count(*) from PROF_SYS_COLORS pc join COLORS c on c.ID = pc.COLOR_ID cross join FUR_GROUPS g "
         "where pc.PROF_SYS_ID = 1 and pc.USED = 'Y' and c.SIDES in (0, 1, 2) and g.SYST = 1 and g.CODE containing "
         "'WD' and not exists (select 1 from FUR_EDGES e join FUR_COMPONENTS f on f.ID = e.COMPON_ID where "
         "e.GROUP_ID = g.ID and e.ZONE in (5, 7) and f.COST_PROD > 0 and f.COLOR = coalesce((select first 1 "
         "cc.C_COLOR from COLORS_COMPAT cc where cc.SIDES = 19 and cc.COLOR = c.ID order by cc.ID), (select "
         "s.DEF_DOP_COLOR from COL_SIMPLE s where s.ID = c.EXTR)))",
         -1},
        // The new-window dialog adds the sub-profile under every new PVC window and balcony door.
        {"PVC sub-profile in a main colour for windows and balcony doors, priced",
         "select count(distinct k.WIN_TP_ID) from COMPATIBLE1 k join PROFILE p on p.ID = k.PROF_ID join "
         "PROF_SYS_COLORS pc on pc.PROF_SYS_ID = k.SYS_ID and pc.COLOR_ID = p.COLOR_ID where k.SYS_ID = 1 and "
         "k.PROF_TP_ID = 14 and k.WIN_TP_ID in (1, 2) and pc.MAIN = 'Y' and p.PURP = 'PODS' and p.COST_PROD > 0",
         2},
        {"wooden system", "select count(*) from PROF_SYSTM where MATERIAL = 'W'", 1},
        {"wood-aluminium system", "select count(*) from PROF_SYSTM where MATERIAL = 'V'", 1},
        {"wooden and wood-aluminium frame, sash and mullion for windows, priced",
         "select count(*) from PROF_SYSTM s where s.MATERIAL in ('W', 'V') and (select count(distinct k.PROF_TP_ID) "
         "from COMPATIBLE1 k join PROFILE p on p.ID = k.PROF_ID where k.SYS_ID = s.ID and k.WIN_TP_ID = 1 and "
         "k.PROF_TP_ID in (1, 3, 4) and p.COST_PROD > 0) = 3",
         2},
        // A new position takes the bead of its system's own style for its glass thickness.
        {"wooden and wood-aluminium beads for 24 and 32 mm glass in the system's own style, priced",
         "select count(distinct sh.PROF_SYS || '/' || sh.SZ) from SHTAPIK sh join SHTAP_STYLE st on st.ID = "
         "sh.STYLE and st.PROF_SYS = sh.PROF_SYS join PROFILE p on p.ID = sh.SHTAP_ID join PROF_SYSTM s on s.ID = "
         "sh.PROF_SYS where s.MATERIAL in ('W', 'V') and sh.SZ in (24, 32) and p.COST_PROD > 0",
         4},
        {"beads listed under another system's bead style",
         "select count(*) from SHTAPIK sh join SHTAP_STYLE st on st.ID = sh.STYLE where st.PROF_SYS <> sh.PROF_SYS",
         -1},
        {"tilt-turn kits for windows and for balcony doors",
         "select count(distinct g.CODE) from FUR_GROUPS g where g.SYST = 1 and (g.CODE containing 'RTFL' or "
         "g.CODE containing 'BDOR') and exists (select 1 from FUR_EDGES e join FUR_COMPONENTS f on f.ID = "
         "e.COMPON_ID where e.GROUP_ID = g.ID and f.COST_PROD > 0)",
         2},
        // A new sash takes a cover in its profile's colour; none offered means a warning on every sash.
        {"hinge covers in white and golden oak for narrow and wide sashes",
         "select count(*) from (select g.ID from FUR_GROUPS g join FUR_EDGES e on e.GROUP_ID = g.ID join "
         "FUR_COMPONENTS f on f.ID = e.COMPON_ID where g.SYST = 1 and g.CODE containing 'WD' and e.ZONE in (5, 7) "
         "and f.COLOR in (10, 11) and f.COST_PROD > 0 group by g.ID having count(distinct f.COLOR) = 2)",
         2},
        {"glass unit 4-16-4 with its supplier, priced",
         "select count(*) from GLASS_STD_COST u join GLASS_PROVIDERS p on p.ID = u.PROV where u.PACK_TYPE = 1 and "
         "u.G1 = 4 and u.F1 = 16 and u.G2 = 4 and u.COST_PROD > 0",
         1},
        {"glass unit 4-10-4-10-4 with its supplier, priced",
         "select count(*) from GLASS_STD_COST u join GLASS_PROVIDERS p on p.ID = u.PROV where u.PACK_TYPE = 2 and "
         "u.G1 = 4 and u.F1 = 10 and u.G2 = 4 and u.F2 = 10 and u.G3 = 4 and u.COST_PROD > 0",
         1},
        {"sills, priced", "select count(*) from PROFILE where PURP in ('PDK1', 'OTLV') and COST_PROD > 0", 1},
        {"drips, priced", "select count(*) from PROFILE where PURP in ('OTLV', 'OTLS') and COST_PROD > 0", 1},
        {"nets with their supplier's prices",
         "select count(*) from MOSKIT_TYPES t where exists (select 1 from MOSKIT_COSTS c where c.MOS_TP = t.ID)", 1},
        {"installation provider with operations, priced",
         "select count(*) from MON_PROVIDERS p where exists (select 1 from MON_OPER o where o.MON_PROV_ID = p.ID) "
         "and exists (select 1 from MON_COSTS c where c.MON_PROV_ID = p.ID and c.COST > 0)",
         1},
        {"installation operations without a price, by quantity bands or by hand",
         "select count(*) from MON_OPER o where o.USE_OPER = 1 and not exists (select 1 from MON_COSTS c where "
         "c.OPER = o.ID and c.MON_PROV_ID = o.MON_PROV_ID and (c.COST > 0 or c.INTABLE = 'Y' or c.HAND = 1))",
         -1},
        {"a current price period", "select count(*) from S_COST_HYST where ENABLED = 1 and \"CURRENT\" = 1", 1},
        {"two price periods", "select count(*) from S_COST_HYST where ENABLED = 1", 2},
        {"a dealer with its sale-price coefficients",
         "select count(*) from S_CUSTOMERS c join S_GUIDS g on g.GUID = c.GUID where c.LINK = 0 and g.KOEFF is not "
         "null",
         1},
        {"MANAGER and DEALER with the right to work with orders",
         "select count(*) from USERS u join RIGHTS_FOR_USR r on r.USR = u.ID where u.LOGIN in ('MANAGER', 'DEALER') "
         "and r.RGHT = 2 and u.DISABLED = 0",
         2},
        {"MANAGER's order 1001/1 with its stage, planned PVC windows and money sheet",
         "select count(*) from ORDERS o join STAGE s on s.ID = o.MAN_ID join WINORDER w on w.ID = s.ORDERID "
         "join STAGE_WINNUM n on n.STAGE_ID = s.ID and n.MATERIAL = 'P' and n.WINNUM = o.WIN_NUM "
         "join STAGE_MONEY m on m.STAGE_ID = s.ID "
         "where o.NUMBER = '1001/1' and o.CUSER = 'MANAGER' and s.CUSER_MAN = 'MANAGER' and o.STATE = 550 "
         "and o.COST_HIST = (select ID from S_COST_HYST where \"CURRENT\" = 1)",
         1},
        {"MANAGER and DEALER hold the designer's role",
         "select count(*) from RDB$USER_PRIVILEGES where RDB$RELATION_NAME = 'DESIGNER' and RDB$USER in ('MANAGER', "
         "'DEALER')",
         2},
    };
    // One failed check does not stop the loop, so a single run can report several gaps in the
    // data.
    for (const auto &c : cases) {
        // Needed to tell the cases apart, as the checks below share their lines and print only
        // numbers.
        SCOPED_TRACE(c.item);
        // The joins decide what the figure means: in the order case a missing stage, window row or
        // money sheet removes the order from the join, and the count falls to 0.
        const qint64 found = count(QString::fromUtf8(c.sql));
        // The -1 is only a marker and is not compared with the count.
        if (c.atLeast < 0) {
            // A single row is a failure. In the overlap case a GABAR of 60 with a W2 of 20 is left
            // out, as 60 <= 40 is false, while a GABAR of 40 is counted, as 40 <= 40 holds; a null
            // W2 is taken as 0.
            EXPECT_EQ(found, 0);
        } else {
            // A surplus passes: a third enabled price period, for example, only raises that count
            // from 2 to 3.
            EXPECT_GE(found, c.atLeast);
        }
    }
}
