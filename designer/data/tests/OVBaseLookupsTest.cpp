/*
 * Checks the module's lookups: painting colours, muntins, colour names, purposes, regions,
 * workshops, panel texts and the clearing of the caches. Painting colours are found by a
 * normalised code, and searching, choosing and adding all work on the same dataset, KrasColors.
 * Rows needed from the start go in with prepare before linked; rows added later with write show up
 * in an open list only after its Reopen method. The editing right and PRG_IN outlive a single
 * call, so the tests that set them also reset them.
 */
#include "designer/data/ReferenceRights.h"
#include "designer/data/SystemParamDefs.h"
#include "designer/data/tests/LookupFixture.h"

#include <QVariant>
#include <gtest/gtest.h>

using vh::test::LookupFixture;

class OVBaseLookupsTest : public LookupFixture {};

// ---- painting colours ----

TEST(KrasCodeTest, UpperCaseWithoutPunctuationAndBlanks)
{
    // Letters, Cyrillic ones too, become capitals; blanks and the listed signs are dropped, while
    // "_" and "*" stay. So "ral 9016-m" and "RAL9016M" are the same code.
    const std::pair<const char *, const char *> cases[] = {
        {"ral 9016-m", "RAL9016M"},
        {"№ 5/2", "52"},
        {"-,.: !@#$%^&()?\"'<>=[]№;\\/x", "X"},
        {"бежевый_1*", "БЕЖЕВЫЙ_1*"},
        {"", ""},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(TOVBase::NormalizeKrasCode(QString::fromUtf8(text)), QString::fromUtf8(code)) << text;
}

TEST_F(OVBaseLookupsTest, SearchFindsAtMostFiftyColoursByTheStartOfTheirCode)
{
    QStringList rows;
    // Counting from 100 gives every code three more digits, RAL90100 to RAL90159, so more than
    // fifty rows fit the search.
    for (int i = 0; i < 60; ++i)
        rows << QString("insert into S_KRAS_COLORS (ID, DESCR) values ('RAL90%1', 'RAL 90%1')").arg(100 + i);
    prepare(rows);
    TOVBase &ov = linked();
    ov.SearchKrasColors("ral 90");
    EXPECT_EQ(ov.KrasColors.recordCount(), 50);
    for (ov.KrasColors.first(); !ov.KrasColors.eof(); ov.KrasColors.next())
        EXPECT_TRUE(ov.KrasColors.fieldByName("ID").asString().startsWith("RAL90"));
    // The dash is dropped before the search, which leaves RAL8017.
    ov.SearchKrasColors("ral-8017");
    EXPECT_EQ(ov.KrasColors.recordCount(), 1);
}

namespace {

// The dialog as ChooseKrasColor sees it: a form with the search field Edit1.
std::unique_ptr<QObject> KrasColorsForm()
{
    auto form = std::make_unique<QObject>();
    // The field is a child of the form, so it is found by its name and goes away with the form.
    auto *edit = new QObject(form.get());
    edit->setObjectName("Edit1");
    edit->setProperty("text", QString());
    return form;
}

} // namespace

TEST_F(OVBaseLookupsTest, ChoosingAPaintingColour)
{
    TOVBase &ov = linked();
    ov.NewKrasColorsFrm = KrasColorsForm;
    QString shown;
    // The user types; the dialog searches as he does and closes the list when the text is empty.
    const auto type = [&](const QString &text) {
        // The text is captured by value because the handler runs later, when the dialog is shown,
        // and the argument of type is gone by then.
        return [&, text](QObject *form) {
            QObject *edit = form->findChild<QObject *>("Edit1");
            // Read before it is overwritten, so it holds the text with which ChooseKrasColor
            // opened the dialog.
            shown = edit->property("text").toString();
            edit->setProperty("text", text);
            if (text.isEmpty())
                ov.KrasColors.close();
            else
                ov.SearchKrasColors(text);
        };
    };
    // Looks in the table itself and not in KrasColors; a code without a row gives an empty string.
    const auto stored = [&](const QString &code) {
        return scalar(ov.Tr1, "select DESCR from S_KRAS_COLORS where ID = '" + code + "'").toString();
    };

    // The answer has to be queued before the call, since ChooseKrasColor shows the dialog and
    // waits for its result.
    ui.answerModal(vh::ui::mrOk, type("ral 8017"));
    // The stored description comes back, not the text as typed.
    EXPECT_EQ(ov.ChooseKrasColor("RAL"), "RAL 8017");
    EXPECT_EQ(shown, "RAL");

    ui.answerModal(vh::ui::mrCancel, type("ral 1015"));
    // Cancel returns the colour passed in, whatever was typed and found meanwhile.
    EXPECT_EQ(ov.ChooseKrasColor("RAL 7016"), "RAL 7016");

    // A colour that is not there yet is kept in the list only for a user who may edit it.
    ui.answerModal(vh::ui::mrOk, type("Слоновая кость 1015"));
    // The typed text is still returned for use, but no row is written.
    EXPECT_EQ(ov.ChooseKrasColor(""), "Слоновая кость 1015");
    EXPECT_EQ(stored("СЛОНОВАЯКОСТЬ1015"), "");

    // With the right to edit, the same text is also stored, under its normalised code.
    SetReferenceDataRight([] { return true; });
    ui.answerModal(vh::ui::mrOk, type("Слоновая кость 1015"));
    EXPECT_EQ(ov.ChooseKrasColor(""), "Слоновая кость 1015");
    const int colours = scalar(ov.Tr1, "select count(*) from S_KRAS_COLORS").toInt();
    // OK with an empty text clears the colour. The count is taken first to show that no row with
    // an empty code is added.
    ui.answerModal(vh::ui::mrOk, type(""));
    EXPECT_EQ(ov.ChooseKrasColor("RAL 7016"), "");
    EXPECT_EQ(scalar(ov.Tr1, "select count(*) from S_KRAS_COLORS").toInt(), colours);
    // The right is withdrawn before the last checks, so it does not reach other tests.
    SetReferenceDataRight(nullptr);
    EXPECT_EQ(stored("СЛОНОВАЯКОСТЬ1015"), "Слоновая кость 1015");
    // Another spelling with the same code finds the colour stored above and returns its
    // description.
    ui.answerModal(vh::ui::mrOk, type("слоновая кость-1015"));
    EXPECT_EQ(ov.ChooseKrasColor(""), "Слоновая кость 1015");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The code column is 50 wide: a key of its full width still finds its colour, even with every
// "_" escaped, and a longer key searches and finds nothing instead of failing to bind.
TEST_F(OVBaseLookupsTest, SearchKeysUpToTheColumnWidthAndBeyond)
{
    // Exactly 50 characters, half of them needing an escape character each, so the search text
    // grows to 75 before any wildcard.
    const QString full = QString(25, u'_') + QString(25, u'A');
    prepare({QString("insert into S_KRAS_COLORS (ID, DESCR) values ('%1', 'длинный')").arg(full)});
    TOVBase &ov = linked();
    // A full key and one shorter by a letter both find the row, since the search goes by the start
    // of the code. With 51 characters no stored code can fit.
    const std::pair<QString, int> cases[] = {
        {full, 1},
        {full.left(49), 1},
        {full + u'A', 0},
        {QString(300, u'R'), 0},
    };
    for (const auto &[typed, rows] : cases) {
        ov.SearchKrasColors(typed);
        EXPECT_TRUE(ov.KrasColors.active()) << typed.size();
        EXPECT_EQ(ov.KrasColors.recordCount(), rows) << typed.size();
    }
}

// "_" and "%" in the typed text are letters of the code, not wildcards.
TEST_F(OVBaseLookupsTest, SearchTakesWildcardCharactersLiterally)
{
    prepare({"insert into S_KRAS_COLORS (ID, DESCR) values ('RAL_016', 'RAL_016')",
             "insert into S_KRAS_COLORS (ID, DESCR) values ('_X1', '_X1')"});
    TOVBase &ov = linked();
    // As a wildcard, "RAL_016" would also bring RAL7016 and RAL9016, and "_" alone would bring
    // every colour.
    const std::pair<const char *, QStringList> cases[] = {
        {"RAL_016", {"RAL_016"}},
        {"ral 9016", {"RAL9016"}},
        {"ral", {"RAL7016", "RAL8017", "RAL9016", "RAL_016"}},
        {"_", {"_X1"}},
        {"ral%", {"RAL7016", "RAL8017", "RAL9016", "RAL_016"}}, // "%" is dropped from the code
    };
    for (const auto &[typed, ids] : cases) {
        ov.SearchKrasColors(QString::fromUtf8(typed));
        QStringList found;
        for (ov.KrasColors.first(); !ov.KrasColors.eof(); ov.KrasColors.next())
            found << ov.KrasColors.fieldByName("ID").asString();
        // Sorting makes the comparison independent of the query's order; "_" comes after the
        // digits, so RAL_016 is last in the expected lists.
        found.sort();
        EXPECT_EQ(found, ids) << typed;
    }
}

// A colour that cannot be stored is reported and forgotten; the next new colour is stored.
TEST_F(OVBaseLookupsTest, FailedNewColourIsReportedAndLeavesNothingBehind)
{
    // The description has 101 characters, one too many, but its code is only the 40 letters
    // because blanks are dropped. So the description is what fails and not the code.
    const QString longText = QString(40, u'Ж') + QString(61, u' ');
    const std::pair<QString, QString> cases[] = {
        {"ral-9016", "PK_S_KRAS_COLORS"},                                    // the code exists
        {longText, QStringLiteral("Поле DESCR: текст длиннее 100 символов")}, // the text does not fit
    };
    TOVBase &ov = linked();
    int n = 0;
    for (const auto &[typed, reason] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // A failed AddKrasColor shows a message, which needs an answer ready.
        ui.answer(vh::ui::IdOk);
        ov.AddKrasColor(typed);
        ASSERT_EQ(ui.messages().size(), n + 1);
        EXPECT_TRUE(ui.messages().last().text.startsWith(QStringLiteral("Цвет покраски «%1» не сохранён").arg(typed)));
        EXPECT_TRUE(ui.messages().last().text.contains(reason)) << ui.messages().last().text.toStdString();
        // The rejected row must leave the set completely: a pending one would be sent again with
        // the next colour, and an open transaction would stay behind.
        EXPECT_FALSE(ov.KrasColors.updatesPending());
        EXPECT_EQ(ov.KrasColors.state(), vh::db::DataSetState::Browse);
        EXPECT_FALSE(ov.TrW.isActive());

        // Raising n here gives each round its own colour and makes n equal to the messages so far,
        // so the check below shows that this colour added none.
        const QString next = QStringLiteral("Новый %1").arg(++n);
        ov.AddKrasColor(next);
        EXPECT_EQ(ui.messages().size(), n);
        EXPECT_FALSE(ov.KrasColors.updatesPending());
        EXPECT_FALSE(ov.TrW.isActive());
        EXPECT_EQ(scalar(ov.Tr1, "select DESCR from S_KRAS_COLORS where ID = '" + TOVBase::NormalizeKrasCode(next) + "'")
                      .toString(),
                  next);
    }
    // The rejected duplicate must not have changed the description of the existing colour.
    EXPECT_EQ(scalar(ov.Tr1, "select DESCR from S_KRAS_COLORS where ID = 'RAL9016'").toString(), "RAL 9016");
}

// ---- muntins ----

namespace {

// W1 is the muntin system of a profile. Profile 15 has no colour, 16 is a junction, 17 belongs to
// system 2, and 18 names system 9, which does not exist.
const QStringList MoreMuntins{
    "insert into SH_SYSTEM (ID, DESCR) values (2, 'Шпросс 26 мм')",
    "insert into PROFILE (ID, DESCR, PURP, W1) values (15, 'Без цвета', 'SHPR', 1)",
    "insert into PROFILE (ID, DESCR, PURP, W1, GEOM_ID) values (16, 'Т-соединитель', 'SHJN', 1, 2)",
    "insert into PROFILE (ID, DESCR, PURP, W1, COLOR_ID, GABAR) values (17, 'Шпросс 26 мм', 'SHPR', 2, 2, 26)",
    "insert into PROFILE (ID, DESCR, PURP, W1) values (18, 'Сирота', 'SHPR', 9)",
};

// Walks the whole set from its first row and leaves the cursor at the end.
QStringList column(vh::db::DataSet &ds, const char *name)
{
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.fieldByName(name).asString();
    return values;
}

} // namespace

TEST_F(OVBaseLookupsTest, MuntinProfilesAndJunctionsOfASystem)
{
    prepare(MoreMuntins);
    TOVBase &ov = linked();
    ov.OpenShprosProfiles(1);
    // The name joins description and colour; without a colour a muntin keeps the trailing blank,
    // while a junction below gets "(без цвета)".
    EXPECT_EQ(column(ov.qrShpros, "NAME"), QStringList({"Шпросс 18 мм (Белый)", "Без цвета "}));
    EXPECT_EQ(column(ov.qrShpros, "GABAR"), QStringList({"18", "0"}));
    EXPECT_EQ(column(ov.qrShpros, "SHSYSTEM"), QStringList({"1", "1"}));
    ov.OpenShprosJunctions(1);
    EXPECT_EQ(column(ov.qrShJuncs, "NAME"),
              QStringList({"Крестовина шпросса 18 мм (Белый)", "Т-соединитель (без цвета)"}));
    // The cross joins four bars; the T piece, prepared with GEOM_ID 2, joins three.
    EXPECT_EQ(column(ov.qrShJuncs, "JUNC_COUNT"), QStringList({"4", "3"}));

    write({"insert into PROFILE (ID, DESCR, PURP, W1) values (19, 'Новый', 'SHPR', 1)",
           "insert into SH_SYSTEM (ID, DESCR) values (3, 'Шпросс 8 мм')"});
    // Reopening keeps the system chosen before, so the new profile 19 joins 11 and 15. The list of
    // all muntins has five rows, since it also holds 17 and the stray 18.
    ov.ReopenShprosQueries();
    EXPECT_EQ(column(ov.qrShpros, "ID"), QStringList({"11", "15", "19"}));
    EXPECT_EQ(ov.qrShSys.recordCount(), 3);
    EXPECT_EQ(ov.qrShAll.recordCount(), 5);
}

TEST_F(OVBaseLookupsTest, MuntinSystemAndNamesOfAProfile)
{
    prepare(MoreMuntins);
    TOVBase &ov = linked();
    EXPECT_EQ(ov.GetShprosSystem(17), 2);
    // An ordinary profile belongs to no muntin system, which is reported as 0.
    EXPECT_EQ(ov.GetShprosSystem(1), 0);

    QString name = "-", sysDescr = "-";
    EXPECT_TRUE(ov.GetShprosNames(17, name, sysDescr));
    EXPECT_EQ(name, "Шпросс 26 мм (Золотой дуб/белый)");
    EXPECT_EQ(sysDescr, "Шпросс 26 мм");
    // The marks are set again to show that a failed call leaves both texts as they were.
    name = sysDescr = "-";
    EXPECT_FALSE(ov.GetShprosNames(18, name, sysDescr)); // its system does not exist
    EXPECT_FALSE(ov.GetShprosNames(12, name, sysDescr)); // a junction piece
    EXPECT_EQ(name, "-");
    EXPECT_EQ(sysDescr, "-");
}

TEST_F(OVBaseLookupsTest, ProfileByDescriptionAndColourName)
{
    TOVBase &ov = linked();
    int32_t id = -5;
    EXPECT_TRUE(ov.FindProfileByDescr("Рама 70", "Золотой дуб/белый", id));
    EXPECT_EQ(id, 2);
    // A description that exists in another colour is no match, and id keeps the value of the last
    // success.
    EXPECT_FALSE(ov.FindProfileByDescr("Рама 70", "Чёрный уплотнитель", id));
    EXPECT_EQ(id, 2);
}

// ---- colours, purposes, regions, workshops ----

TEST_F(OVBaseLookupsTest, ColourNameAndInnerRgb)
{
    TOVBase &ov = linked();
    int32_t rgb = -1;
    EXPECT_EQ(ov.GetColorDescr(2, rgb), "Золотой дуб/белый");
    EXPECT_EQ(rgb, 16777215);
    // An unknown colour raises an error with its number in the text; a call that returns normally
    // fails the test.
    try {
        ov.GetColorDescr(99, rgb);
        ADD_FAILURE() << "an unknown colour has a name";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Не существующий цвет (99)");
    }
    // The output is reset to 0 even though the call ended in an exception, and the query is left
    // closed.
    EXPECT_EQ(rgb, 0);
    EXPECT_FALSE(colors->ColorInfo().active());
}

TEST_F(OVBaseLookupsTest, GasketColoursAreReadAgainOnRequest)
{
    TOVBase &ov = linked();
    // The count is compared with an earlier one, so the test does not depend on how many gasket
    // colours the database already has.
    const int before = ov.qrUplt.recordCount();
    write({"insert into COLORS (ID, DESCR, SIDES) values (6, 'Бежевый уплотнитель', 16)"});
    ov.ReopenSeals();
    EXPECT_EQ(ov.qrUplt.recordCount(), before + 1);
}

TEST_F(OVBaseLookupsTest, PurposeTextsAndUnits)
{
    // A purpose may exist without a unit; it then gives the same null character as an unknown
    // purpose.
    prepare({"insert into DOP_ELEM_PURPS (ID, DESCR, UNT) values ('NOUN', 'Без единиц', '')"});
    TOVBase &ov = linked();
    EXPECT_EQ(ov.GetPurposeDescr("SHPR"), "Шпросс");
    EXPECT_EQ(ov.GetPurposeDescr("NONE"), "");
    // A key longer than the stored four-letter ones simply finds nothing.
    EXPECT_EQ(ov.GetPurposeDescr("LONGER"), "");
    EXPECT_EQ(ov.GetPurposeUnit("SHJN"), QChar('1'));
    EXPECT_EQ(ov.GetPurposeUnit("IRON"), QChar('M'));
    EXPECT_EQ(ov.GetPurposeUnit("NOUN"), QChar());
    EXPECT_EQ(ov.GetPurposeUnit("NONE"), QChar());
}

TEST_F(OVBaseLookupsTest, RegionsThatAreAreas)
{
    // Region 3 leaves the flag unset, which counts as no area, just like the missing region 99.
    prepare({"insert into K_REGION (ID, DESCR) values (3, 'Без признака')"});
    TOVBase &ov = linked();
    EXPECT_EQ(ov.RegionIsArea(2), 1);
    EXPECT_EQ(ov.RegionIsArea(1), 0);
    EXPECT_EQ(ov.RegionIsArea(3), 0);
    EXPECT_EQ(ov.RegionIsArea(99), 0);
}

TEST_F(OVBaseLookupsTest, WorkshopsByMillAndMaterial)
{
    TOVBase &ov = linked();
    struct Case {
        int mill;
        char material;
        int first;
        TIdTextList list;
    };
    // An entry already in the list shows whether a call replaced the content or left it alone.
    const TIdTextList untouched{{"прежний", 7}};
    // The result is the number of the first workshop listed. When none fits, it is 0 and the list
    // keeps its old entry.
    const Case cases[] = {
        {2, 'A', 1, {{"Цех ПВХ", 1}, {"Столярный цех", 2}}},
        {0, 'P', 1, {{"Цех ПВХ", 1}}},
        {1, 'A', 2, {{"Столярный цех", 2}}},
        {1, 'P', 0, untouched},
    };
    for (const Case &c : cases) {
        // Mill and material in one number: mill 2 with 'A', character 65, is shown as 2065.
        SCOPED_TRACE(c.mill * 1000 + c.material);
        TIdTextList list = untouched;
        EXPECT_EQ(ov.FillWorkshops(c.mill, &list, QChar(c.material)), c.first);
        EXPECT_EQ(list, c.list);
    }
    // The list may be null when only the first workshop is wanted.
    EXPECT_EQ(ov.FillWorkshops(2, nullptr, QChar('W')), 2);
}

TEST_F(OVBaseLookupsTest, SandwichPanelTexts)
{
    prepare({"insert into PROFILE (ID, DESCR, COLOR_ID, SYS) values (70, 'Филёнка', 1, 2)"});
    TOVBase &ov = linked();
    struct Case {
        int prof, thickness;
        bool withSizes;
        int size1, size2;
        const char *text, *profDescr, *color, *size1Text, *size2Text;
    };
    // A size of 0 is written as nothing, so 600 and 0 give "(600@)". Without sizes both size texts
    // are empty even if 600 and 400 are passed. Profile 9 shows no colour, and profile 0 stands
    // for no choice.
    const Case cases[] = {
        {0, 24, true, 600, 0, "Не выбран (600@)", "", "", "600", ""},
        {1, 24, false, 600, 400, "Рама 70 (Белый) (24)", "Рама 70", "Белый", "", ""},
        {1, 24, true, 600, 400, "Рама 70 (Белый) (24) (600@400)", "Рама 70", "Белый", "600", "400"},
        {9, 24, false, 0, 0, "Армирование 30х1,5 (24)", "Армирование 30х1,5", "", "", ""},
        {70, 32, true, 0, 0, "Филёнка (32) (@)", "Филёнка", "Белый", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand, so a text that the call failed to set would show up as "x" where an
        // empty one is expected.
        QString profDescr = "x", color = "x", size1Text = "x", size2Text = "x";
        EXPECT_EQ(ov.GetSandwichInfo(c.prof, c.thickness, c.withSizes, c.size1, c.size2, profDescr, color, size1Text,
                                     size2Text),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(profDescr, QString::fromUtf8(c.profDescr));
        EXPECT_EQ(color, QString::fromUtf8(c.color));
        EXPECT_EQ(size1Text, QString::fromUtf8(c.size1Text));
        EXPECT_EQ(size2Text, QString::fromUtf8(c.size2Text));
        EXPECT_EQ(ov.GetSandwichDescr(c.prof, c.thickness, c.withSizes, c.size1, c.size2), QString::fromUtf8(c.text));
    }
}

TEST_F(OVBaseLookupsTest, ClearingTheCachesEmptiesEveryOne)
{
    TOVBase &ov = linked();
    PRG_IN = 3;
    // Each of these calls fills one cache: profiles, systems, the colour list of a system, and the
    // parts of a profile.
    ov.GetProfArticle(1);
    ov.GetSysConstruct(1);
    TIdTextList list;
    ov.FillSysColors(1, true, list, 16);
    ov.FindIron(1, "ALL", "");

    TProfHashElem prof;
    prof.Prof.ID = 1;
    TProfSysHashElem sys;
    sys.id = 1;
    // A colour list is found by system, main-colour flag and sides together, so the key repeats
    // the values given to FillSysColors.
    TColorHashElem colorList;
    colorList.ProfSys = 1;
    colorList.MainColors = 1;
    colorList.SIDES = 16;
    TIrnHashElem iron;
    iron.ProfId = 1;
    // The entries must be there first; otherwise finding nothing after ClearCaches would prove
    // nothing.
    ASSERT_NE(ProfHash->Find(&prof), nullptr);
    ASSERT_NE(ProfSysHash->Find(&sys), nullptr);
    ASSERT_NE(ColorHash->Find(&colorList), nullptr);
    ASSERT_NE(IrnHash->Find(&iron), nullptr);

    ov.ClearCaches();
    EXPECT_EQ(ProfHash->Find(&prof), nullptr);
    EXPECT_EQ(ProfSysHash->Find(&sys), nullptr);
    EXPECT_EQ(ColorHash->Find(&colorList), nullptr);
    EXPECT_EQ(IrnHash->Find(&iron), nullptr);
    PRG_IN = 0;
}
