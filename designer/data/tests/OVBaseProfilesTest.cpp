/*
 * Checks how the data module reads profiles and the list of profiles compatible with a system. The
 * first half asks for a profile's record, texts and parameters, which are read once and then
 * answered from a cache until ClearCaches(). The second half works on LocCompat, one list with a
 * cursor shared by the calls: a Get or Check call for the compatibility fills and positions it,
 * and GetProfileParams and its short form then read from the current row, so their order matters.
 * The fixture's hardware object counts parameter reads and can fail one on request.
 */
#include "designer/data/tests/LookupFixture.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

using vh::test::LookupFixture;

namespace {

// Profile 100 with every column of its record set, and its parameters.
const QStringList FullProfile{
    "insert into PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, W1, W2, W3, ZT, BURN, TECHN, SYS, MILL, UNITS, PURP, "
    "CONSTRUCT, WD_PROF_BRUS, DORM, ARM_GABAR, ZAGLEN) values (100, 70.5, ' A-1   ', 'Рама 76', 2, 10, 20, 30, 'T', "
    "2.5, 1.5, 1, 'C', 1, 'SHPR ', 1, 7, 8, 33.5, 9)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (101, 100, 'P_OUT_ANGLE', 12.5)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I) values (102, 100, 'P_LAMIN_DELTA', 1)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (103, 100, 'P_LAMIN_NST_DELTA', 2.25)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (104, 100, 'P_PROF_HEIGHT', 40)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (105, 100, 'P_FALSH_DELTA', 3)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I) values (106, 100, 'P_ARM_IN_SIZE', 2)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (107, 100, 'UD_WEIGHT', 1.75)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (108, 100, 'P_GLASS_DELTA', 8)",
};

} // namespace

class OVBaseProfilesTest : public LookupFixture {};

TEST_F(OVBaseProfilesTest, ProfileInfoFillsTheWholeRecordAndItsTexts)
{
    prepare(FullProfile);
    TOVBase &ov = linked();
    TProfileRecord r;
    QString descr, color;
    ov.GetProfDescrColor(100, r, descr, color);

    EXPECT_EQ(descr, "Рама 76");
    EXPECT_EQ(color, "Золотой дуб/белый");
    // Only trailing blanks are cut: ' A-1   ' keeps its leading blank, and the purpose 'SHPR '
    // comes back with four letters.
    EXPECT_EQ(ov.GetProfArticle(100), " A-1");
    EXPECT_EQ(ov.GetProfColorName(100), "Золотой дуб/белый");
    EXPECT_EQ(ov.GetProfPurpose(100), "SHPR");

    EXPECT_EQ(r.ID, 100);
    EXPECT_DOUBLE_EQ(r.GABAR, 70.5);
    EXPECT_EQ(r.W1, 10);
    EXPECT_EQ(r.W2, 20);
    EXPECT_EQ(r.W3, 30);
    EXPECT_EQ(r.ZT, 'T');
    EXPECT_EQ(r.COLOR_ID, 2);
    EXPECT_DOUBLE_EQ(r.BURN, 2.5);
    EXPECT_DOUBLE_EQ(r.TECHN, 1.5);
    // The single column MILL feeds both flags: its 'C' gives 0 here and 1 in the next.
    EXPECT_EQ(r.NotMilled, 0);
    EXPECT_EQ(r.MilledC, 1);
    EXPECT_EQ(r.Units, 'N');
    EXPECT_EQ(r.WD_PROF_BRUS, 7);
    EXPECT_EQ(r.DORM, 8);
    EXPECT_DOUBLE_EQ(r.ARM_GABAR, 33.5);
    EXPECT_FLOAT_EQ(r.P_OUT_ANGLE, 12.5f);
    EXPECT_FLOAT_EQ(r.P_LAMIN_DELTA, 1.0f);
    EXPECT_FLOAT_EQ(r.P_LAMIN_NST_DELTA, 2.25f);
    EXPECT_FLOAT_EQ(r.P_PROF_HEIGHT, 40.0f);
    EXPECT_FLOAT_EQ(r.P_FALSH_DELTA, 3.0f);
    EXPECT_EQ(r.CONSTRUCT, 1);
    // The insert gives the profile no material; the letter is that of its system, SYS = 1.
    EXPECT_EQ(r.Mat, 'P');
    EXPECT_DOUBLE_EQ(r.UD_WEIGHT, 1.75);
    EXPECT_EQ(r.ZAGLEN, 9);
    // A stored 2 comes out as 1, so the field works as a flag and does not carry the number
    // itself.
    EXPECT_EQ(r.P_ARM_IN_SIZE, 1);

    double glassDelta = 0;
    EXPECT_TRUE(ov.GetProfGlassDelta(100, glassDelta));
    EXPECT_DOUBLE_EQ(glassDelta, 8);
}

TEST_F(OVBaseProfilesTest, UnitsMillAndMaterialLetters)
{
    // Units, mill and material are SQL literals with their own quotes, so that a case can also put
    // null into a column.
    struct Case {
        int id;
        const char *units;
        const char *mill;
        const char *material;
        char unitsLetter;
        uint8_t notMilled, milledC;
        char mat;
    };
    // UNITS 0 and null give no letter, 1 gives N, 1000 gives M and 25 gives S. MILL 'M' clears
    // both flags, 'N' and null set NotMilled, 'C' and a blank set MilledC. A material outside the
    // known letters, such as X, gives 0.
    const Case cases[] = {
        {200, "0", "'M'", "'P'", 0, 0, 0, 'P'},    {201, "1", "'C'", "'W'", 'N', 0, 1, 'W'},
        {202, "1000", "'N'", "'V'", 'M', 1, 0, 'V'}, {203, "25", "null", "'A'", 'S', 1, 0, 'A'},
        {204, "null", "' '", "'X'", 0, 1, 0, 0},
    };
    QStringList rows;
    for (const Case &c : cases) {
        rows << QString("insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL) values (%1, 'C', 'D', %2)")
                    .arg(c.id)
                    .arg(c.material);
        // %1 serves as the id of both the profile and its system, so each case has a system to
        // itself and cannot pick up the material of another. The arg() with two arguments then
        // fills %2 and %3 in one pass.
        rows << QString("insert into PROFILE (ID, DESCR, SYS, UNITS, MILL, PURP) values (%1, 'P', %1, %2, %3, 'ABCDE')")
                    .arg(c.id)
                    .arg(c.units, c.mill);
    }
    prepare(rows);
    TOVBase &ov = linked();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        TProfileRecord r;
        ov.GetProfDescr(c.id, r);
        EXPECT_EQ(r.Units, c.unitsLetter);
        EXPECT_EQ(r.NotMilled, c.notMilled);
        EXPECT_EQ(r.MilledC, c.milledC);
        EXPECT_EQ(r.Mat, c.mat);
        // A purpose of five letters is not kept.
        EXPECT_EQ(ov.GetProfPurpose(c.id), "");
    }
}

TEST_F(OVBaseProfilesTest, NoProfileAnswersWithoutTheDatabase)
{
    // The id -1 means no profile. It is answered before any parameter is asked for, and the probe
    // at the end shows that no cache entry is left under -1.
    TOVBase &ov = linked();
    EXPECT_EQ(ov.GetProfArticle(-1), "");
    EXPECT_EQ(ov.GetProfColorName(-1), "");
    EXPECT_EQ(ov.GetProfPurpose(-1), "");
    TProfileRecord r;
    r.GABAR = 64;
    QString descr = "x", color = "y";
    // Only the id and the two texts are written: the description becomes a dash and the colour
    // empty, whatever they held.
    ov.GetProfDescrColor(-1, r, descr, color);
    EXPECT_EQ(descr, "-");
    EXPECT_EQ(color, "");
    EXPECT_EQ(r.ID, -1);
    EXPECT_DOUBLE_EQ(r.GABAR, 64); // the rest of the record is the caller's
    EXPECT_TRUE(hardware->Asked.isEmpty());
    TProfHashElem probe;
    probe.Prof.ID = -1;
    EXPECT_EQ(ProfHash->Find(&probe), nullptr);
}

TEST_F(OVBaseProfilesTest, AProfileIsReadOnceUntilTheCachesAreCleared)
{
    TOVBase &ov = linked();
    TProfileRecord r;
    EXPECT_EQ(ov.GetProfDescr(1, r), "Рама 70");
    // How many parameter reads one profile takes is left open; the count must only stay the same
    // while the profile is cached and double after the clear.
    const int asked = hardware->Asked.value(1);
    EXPECT_GT(asked, 0);
    // Unknown profiles are cached with the empty values the database gives for them.
    EXPECT_EQ(ov.GetProfArticle(500), "");

    write({"update PROFILE set DESCR = 'Рама 70 новая', ART = '101.071' where ID = 1",
           "insert into PROFILE (ID, ART, DESCR) values (500, '500.1', 'Новый')"});
    EXPECT_EQ(ov.GetProfDescr(1, r), "Рама 70");
    // The article was not asked for before the update, and still the old one comes back: a single
    // read of the profile keeps its description and article together.
    EXPECT_EQ(ov.GetProfArticle(1), "101.070");
    EXPECT_EQ(ov.GetProfArticle(500), "");
    EXPECT_EQ(hardware->Asked.value(1), asked) << "the parameters are read with the profile, once";

    ov.ClearCaches();
    EXPECT_EQ(ov.GetProfDescr(1, r), "Рама 70 новая");
    // The clear drops the empty entry for 500 too, so the row inserted meanwhile is found.
    EXPECT_EQ(ov.GetProfArticle(500), "500.1");
    EXPECT_EQ(hardware->Asked.value(1), 2 * asked);
}

TEST_F(OVBaseProfilesTest, ADatabaseErrorGivesEmptyTextsQuietlyAndCachesNothing)
{
    TOVBase &ov = linked();
    // The read of profile 1 breaks off. Both texts end up empty and the id 0, and nothing of this
    // may be kept, or the article asked for afterwards would be empty as well.
    hardware->FailNext = true;
    TProfileRecord r;
    QString descr, color;
    ov.GetProfDescrColor(1, r, descr, color);
    EXPECT_EQ(descr, "");
    EXPECT_EQ(color, "");
    EXPECT_EQ(r.ID, 0);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The next question reads the profile.
    EXPECT_EQ(ov.GetProfArticle(1), "101.070");
    double glassDelta = 5;
    hardware->FailNext = true;
    // Despite the failed read the call returns true and leaves the caller's 5 in place, so the
    // result alone does not tell that a value was read.
    EXPECT_TRUE(ov.GetProfGlassDelta(3, glassDelta));
    EXPECT_DOUBLE_EQ(glassDelta, 5);
}

// ---- compatibility list ----

namespace {

// Colour 5 is colour 2 seen from the other side; system 1 offers profiles 13 (colour 5, 'T') and
// 14 (colour 2, 'T') as sashes of windows after the demo's 3 and 4.
const QStringList SashesInBothSides{
    "insert into COLORS (ID, DESCR, SIDES, INTR, EXTR, BODY) values (5, 'Белый/золотой дуб', 1, 2, 1, 1)",
    "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, ZT, SYS) values (13, 77, 'Створка Т', 5, 'T', 1)",
    "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, ZT, SYS) values (14, 77, 'Створка Т', 2, 'T', 1)",
    "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (20, 1, 1, 3, 13, 3)",
    "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (21, 1, 1, 3, 14, 4)",
    "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (110, 14, 'P_PROF_HEIGHT', 55)",
};

// Reads the whole list in its order and ends at eof; a test that looks at the current row has to
// position the list again first.
QList<int> compIds(vh::db::DataSet &list)
{
    QList<int> ids;
    for (list.first(); !list.eof(); list.next())
        ids << list.fieldByName("COMP_ID").asInteger();
    return ids;
}

} // namespace

TEST_F(OVBaseProfilesTest, CompatibleListByColourMainFlagAndProfileType)
{
    prepare({"update PROF_SYS_COLORS set MAIN = 'N' where PROF_SYS_ID = 1 and COLOR_ID = 2"});
    TOVBase &ov = linked();
    struct Case {
        int profType, colorId;
        bool mainOnly;
        QList<int> ids;
    };
    // Profile 2 has colour 2, so it alone answers for that colour. It is also the one that drops
    // out when only main colours are wanted, since prepare() set MAIN to 'N' for its colour.
    const Case cases[] = {
        {1, 0, false, {1, 2, 860}},  // colour 0: every colour
        {1, -1, false, {1, 2, 860}}, //
        {1, 2, false, {2}},          //
        {1, -1, true, {1, 860}},     // colour 2 is no longer a main colour of the system
        {3, 1, false, {3}},          //
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profType * 100 + c.colorId);
        // The arguments are the system, the profile type, whether to report an empty list, whether
        // to keep to main colours, the profile to stand on, the colour and the window type.
        EXPECT_TRUE(ov.GetCompatProfile(1, c.profType, false, c.mainOnly, 0, c.colorId, 1));
        EXPECT_EQ(compIds(ov.LocCompat), c.ids);
    }
    // Thresholds ignore the colour.
    prepare({"insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (30, 1, 2, 2, 2, 1)"});
    // Profile 2 has colour 2 and is returned although colour 1 was asked for.
    EXPECT_TRUE(ov.GetCompatProfile(1, 2, false, false, 0, 1, 2));
    EXPECT_EQ(compIds(ov.LocCompat), QList<int>({2}));
    // The same request answers from the rows read until the caches are cleared.
    prepare({"insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (31, 1, 2, 2, 860, 2)"});
    // Row 31 is in the table by now, but the arguments are those of the call before, so 860
    // appears only after the clear, behind 2 as its SRT says.
    EXPECT_TRUE(ov.GetCompatProfile(1, 2, false, false, 0, 1, 2));
    EXPECT_EQ(compIds(ov.LocCompat), QList<int>({2}));
    ov.ClearCaches();
    EXPECT_TRUE(ov.GetCompatProfile(1, 2, false, false, 0, 1, 2));
    EXPECT_EQ(compIds(ov.LocCompat), QList<int>({2, 860}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OVBaseProfilesTest, CompatibleListStandsOnTheLocatedProfile)
{
    TOVBase &ov = linked();
    EXPECT_TRUE(ov.OpenCompatProfiles(1, 1, false, false, 2, -1, 1));
    EXPECT_EQ(ov.LocCompat.fieldByName("COMP_ID").asInteger(), 2);
    // Profile 99 is not in the list. The call still returns true and stands on the first row, so
    // true says that there are rows, not that the wanted profile was found.
    EXPECT_TRUE(ov.GetCompatProfile(1, 1, false, false, 99, -1, 1));
    EXPECT_EQ(ov.LocCompat.fieldByName("COMP_ID").asInteger(), 1);
}

TEST_F(OVBaseProfilesTest, MissingCompatibilityIsReportedOnlyWhenAsked)
{
    TOVBase &ov = linked();
    EXPECT_FALSE(ov.GetCompatProfile(7, 1, false, false, 0, -1, 1));
    EXPECT_TRUE(ui.messages().isEmpty());

    // One answer is queued before each call that is to show a message. The last two checks differ
    // only in the report flag, and the quiet one must add nothing to the three messages.
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(ov.GetCompatProfile(7, 1, true, false, 0, -1, 1));
    ui.answer(vh::ui::IdOk);
    // System 1 does offer sashes, but none in colour 4, and that counts as missing too. The text
    // names the profile type asked for, sash for 3 and frame for 1.
    EXPECT_FALSE(ov.CheckProfileCompat(1, 3, true, false, 4, 1));
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(ov.CheckProfileCompat(1, 1, true, false, 4, 1));
    EXPECT_FALSE(ov.CheckProfileCompat(1, 1, false, false, 4, 1));
    ASSERT_EQ(ui.messages().size(), 3);
    EXPECT_EQ(ui.messages()[0].text, "Отсутствуют настройки совместимости для системы профиля №7");
    EXPECT_EQ(ui.messages()[1].text,
              "Отсутствуют настройки совместимости СТВОРОЧНОГО профиля для системы профиля №1");
    EXPECT_EQ(ui.messages()[2].text, "Отсутствуют настройки совместимости РАМНОГО профиля для системы профиля №1");
    EXPECT_EQ(ui.messages()[2].flags, vh::ui::MbOk);
}

TEST_F(OVBaseProfilesTest, CheckProfileCompatStandsOnTheColourOrItsOtherSide)
{
    prepare(SashesInBothSides);
    TOVBase &ov = linked();
    // Profiles 4 and 14 both have colour 2; the list stands on the first of them in its order.
    EXPECT_TRUE(ov.CheckProfileCompat(1, 3, false, false, 2, 1));
    EXPECT_EQ(ov.LocCompat.fieldByName("COMP_ID").asInteger(), 4);
    // By parts: colour 2 turned round is colour 5.
    EXPECT_TRUE(ov.CheckProfileCompat(1, 3, false, true, 2, 1));
    EXPECT_EQ(ov.LocCompat.fieldByName("COMP_ID").asInteger(), 13);
}

TEST_F(OVBaseProfilesTest, ProfileParamsSearchOnFromTheCurrentRow)
{
    prepare(SashesInBothSides);
    TOVBase &ov = linked();
    ASSERT_TRUE(ov.GetCompatProfile(1, 3, false, false, 0, -1, 1)); // 3, 4, 13, 14
    TProfileRecord r;
    r.UD_WEIGHT = 9; // not a column of the list: kept
    // The search goes from row 3 onwards: 3 and 4 are of type 'Z', 13 is a 'T' but in colour 5,
    // and 14 matches both.
    EXPECT_TRUE(ov.GetProfileParams(r, 'T', false, 2));
    EXPECT_EQ(r.ID, 14);
    EXPECT_EQ(r.ZT, 'T');
    EXPECT_EQ(r.COLOR_ID, 2);
    EXPECT_DOUBLE_EQ(r.GABAR, 77);
    EXPECT_FLOAT_EQ(r.P_PROF_HEIGHT, 55.0f);
    EXPECT_DOUBLE_EQ(r.UD_WEIGHT, 9);
    // The list stays on the row found: asked again, it gives that row; past it, nothing more.
    EXPECT_TRUE(ov.GetProfileParams(r, 'T', false, 2));
    EXPECT_EQ(r.ID, 14);
    ov.LocCompat.next();
    // A search that finds nothing runs the list to its end and leaves the record as it was, still
    // that of profile 14.
    EXPECT_FALSE(ov.GetProfileParams(r, 'T', false, 2));
    EXPECT_TRUE(ov.LocCompat.eof());
    EXPECT_EQ(r.ID, 14);

    // 'T' by parts looks for the colour seen from the other side; any colour for -1.
    ov.LocCompat.first();
    // The search before ended at eof, so without first() this one would have no rows left to look
    // at.
    EXPECT_TRUE(ov.GetProfileParams(r, 'T', true, 2));
    EXPECT_EQ(r.ID, 13);
    ov.LocCompat.first();
    EXPECT_TRUE(ov.GetProfileParams(r, 'Z', true, -1));
    EXPECT_EQ(r.ID, 3);
    // Profile 3 has no such parameter, so the 55 of profile 14 must not survive in the reused
    // record.
    EXPECT_FLOAT_EQ(r.P_PROF_HEIGHT, 0.0f);
}

TEST_F(OVBaseProfilesTest, ProfileParamsShortFillsOnlyTheListsColumns)
{
    TOVBase &ov = linked();
    ASSERT_TRUE(ov.GetCompatProfile(1, 3, false, false, 4, -1, 1));
    TProfileRecord r;
    r.DORM = 11;
    r.P_OUT_ANGLE = 30;
    // There is no search here: the record is taken from the row the list stands on, which the call
    // above set to profile 4. DORM is not a column of the list and keeps its 11.
    ov.GetProfileParamsShort(r);
    EXPECT_EQ(r.ID, 4);
    EXPECT_DOUBLE_EQ(r.GABAR, 77);
    EXPECT_EQ(r.W1, 32);
    EXPECT_EQ(r.W3, 8);
    EXPECT_EQ(r.ZT, 'Z');
    EXPECT_EQ(r.COLOR_ID, 2);
    EXPECT_DOUBLE_EQ(r.BURN, 3);
    EXPECT_EQ(r.NotMilled, 1);
    EXPECT_DOUBLE_EQ(r.ARM_GABAR, 30);
    EXPECT_EQ(r.DORM, 11);
    EXPECT_FLOAT_EQ(r.P_OUT_ANGLE, 0.0f); // parameters are read anew; profile 4 has none
}

TEST_F(OVBaseProfilesTest, WidestCompatibleProfileByWholeWidth)
{
    // The demo rows go first, so that only the four rows inserted here compete.
    prepare({"delete from COMPATIBLE1",
             "update PROFILE set GABAR = 60.9 where ID = 1", "update PROFILE set GABAR = 61.2 where ID = 3",
             "update PROFILE set GABAR = 61.7 where ID = 5", "update PROFILE set GABAR = 0.5 where ID = 7",
             "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (1, 1, 1, 1, 1, 1)",
             "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (2, 1, 1, 1, 3, 2)",
             "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (3, 1, 1, 1, 5, 3)",
             "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (4, 1, 2, 1, 7, 1)"});
    TOVBase &ov = linked();
    // Widths are compared without their fraction: 60.9 counts as 60, and 61.2 and 61.7 both as 61.
    // A tie does not replace the profile found first, so 3 wins over 5 although 5 is wider by half
    // a millimetre.
    EXPECT_EQ(ov.GetWidestCompatProfile(1, 1, 1, -1), 3);
    EXPECT_EQ(ov.GetWidestCompatProfile(1, 1, 2, -1), 0) << "a whole width of 0 never wins";
    // No row of type 3 is left, and an empty list gives 0 without a message.
    EXPECT_EQ(ov.GetWidestCompatProfile(1, 3, 1, -1), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OVBaseProfilesTest, AProfilesOwnRowWhateverItsSystemAndTypes)
{
    TOVBase &ov = linked();
    // The row is found by the profile's id alone and handed back as an optional, so the caller
    // names no system or type; an id in no list gives an empty one.
    const std::optional<TCompatRow> row = ov.FindProfileCompatRow(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Prof.ID, 3);
    EXPECT_EQ(row->Prof.GABAR, 77);
    EXPECT_EQ(row->Prof.W2, 8);
    EXPECT_EQ(row->Prof.ZT, 'Z');
    EXPECT_EQ(row->Prof.COLOR_ID, 1);
    EXPECT_EQ(row->Prof.ARM_GABAR, 30);
    EXPECT_EQ(row->Descr, "Створка 77");
    EXPECT_FALSE(ov.FindProfileCompatRow(999)) << "a profile in no list";
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Replacing a profile in a tree reads the new profile by a statement of its own: the shared
// compatibility list keeps its query and answers as before.
TEST_F(OVBaseProfilesTest, ReplacingAProfileLeavesTheCompatibilityListWorking)
{
    TOVBase &ov = linked();
    ASSERT_TRUE(ov.GetCompatProfile(1, 1, false, false, 0, -1, 1));
    // The list is open while the change runs. The same query text afterwards shows that
    // ChangeProfile did not put a query of its own into it.
    const QString sharedSql = ov.LocCompat.sql();
    RectangleFrame r;
    r.Frame.OVBase = &ov;
    for (TImpost *bar : r.Frame.Bars) {
        bar->OVBase = &ov;
        bar->ProfId = bar == r.Mullion ? 5 : 1;
    }

    // The mullion has profile 5, so only the other bars match the 1 to be replaced; they take over
    // the new profile's colour along with its id.
    r.Frame.ChangeProfile(1, 2);

    for (TImpost *bar : r.Frame.Bars) {
        EXPECT_EQ(bar->ProfId, bar == r.Mullion ? 5 : 2);
        if (bar != r.Mullion) {
            EXPECT_EQ(bar->ProfColor, 2);
        }
    }
    EXPECT_EQ(ov.LocCompat.sql(), sharedSql);
    EXPECT_TRUE(ov.GetCompatProfile(1, 1, false, false, 0, -1, 1));
    EXPECT_EQ(compIds(ov.LocCompat), QList<int>({1, 2, 860}));
    // Another profile type is asked for as well, so that the test does not rest only on a request
    // made before the change.
    EXPECT_TRUE(ov.GetCompatProfile(1, 3, false, false, 0, -1, 1));
    EXPECT_EQ(compIds(ov.LocCompat), QList<int>({3, 4, 861}));
    EXPECT_TRUE(ui.messages().isEmpty());
}
