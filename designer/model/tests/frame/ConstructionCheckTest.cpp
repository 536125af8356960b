/*
 * Runs small constructions against tables of profile-system parameters and compares the verdict,
 * the reasons and the message box with what a case expects. MakeParams files the parameters under
 * System, a TChkCond built over that source gathers its group and flag masks while being
 * constructed, and the frame then goes to one group's check, to Check for a list of reasons, or to
 * CheckConstruction for the box. The source is declared before the TChkCond that gets its raw
 * pointer, so it is destroyed after it. CheckConstructionRules takes only a frame and reaches its
 * record through the global ChkConds.
 */
#include "designer/model/frame/ConstructionCheck.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

// Number under which MakeParams files the parameters; System + 1 serves as a foreign system whose
// rules must not leak into this one.
constexpr int32_t System = 3;
// Opening sentence of the refusal box. Expected texts with reasons append the heading and one line
// per reason to it.
const QString Refusal = QStringLiteral("Данная конструкция не возможна для выбранной системы профиля!");

// One parameter of a case: the name, its values and its message.
struct Param {
    const char *Name;
    // Variants, because the same limit may arrive as an integer, a floating-point number or a
    // text, and the checks have to read all three alike.
    QVariantList Values;
    const char *Message = "";
};

// A sash of a case: kind, width, height, hardware system.
struct Sash {
    TFrameKind Kind;
    double Width;
    double Height;
    // Matters for the hardware rules only, so the size and kind cases leave it at 0.
    int32_t FurSys = 0;
};

std::unique_ptr<FakeProfSysParams> MakeParams(std::initializer_list<Param> params)
{
    auto source = std::make_unique<FakeProfSysParams>();
    // Messages hold Cyrillic and must be decoded as UTF-8, or the reasons compared later would not
    // match; the names are plain ASCII, for which Latin-1 is enough.
    for (const Param &p : params)
        source->Set(System, QLatin1String(p.Name), p.Values, QString::fromUtf8(p.Message));
    return source;
}

} // namespace

// Group 1: the product kind of the construction is tested per sash, the opening type by its flag
// within the kind, the sizes as maxima and minima of the kind (a measure equal to the limit
// passes), the area for every kind. Texts count as their number; a text that is no number
// neither forbids nor limits.
TEST(ConstructionCheck, SashConditionsByProductKindOpeningTypeAndSize)
{
    // Neighbouring cases straddle a limit: with a minimum of 400 a width of 399 is refused and 400
    // passes, and 2400.5 exceeds 2400, so fractions count. The area is compared in square
    // millimetres: 900 x 2001 = 1800900 is over 1800000, while 900 x 2000 meets it exactly and
    // passes.
    struct Case {
        const char *Name;
        // An initializer_list does not own its elements. They live as long as the array because
        // the braces initialize it directly; a Case built elsewhere and copied in would be left
        // with dangling lists.
        std::initializer_list<Param> Params;
        TOpeningType Kind;
        std::initializer_list<Sash> Sashes;
        std::optional<QString> Reason; // none: passes
    } cases[] = {
        {"windows forbidden, no sash", {{"TRNS_WIN", {1}, "окна"}}, TOpeningType::WindowSash, {}, std::nullopt},
        {"windows forbidden, one sash",
         {{"TRNS_WIN", {1}, "окна"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnL, 600, 900}},
         "окна"},
        {"windows allowed by 0",
         {{"TRNS_WIN", {0}, "окна"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnL, 600, 900}},
         std::nullopt},
        {"windows forbidden by a text",
         {{"TRNS_WIN", {"1"}, "окна"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnL, 600, 900}},
         "окна"},
        {"window rule on a balcony door",
         {{"TRNS_WIN", {1}, "окна"}},
         TOpeningType::BalconyDoor,
         {{TFrameKind::TurnL, 600, 900}},
         std::nullopt},
        {"entrance doors forbidden",
         {{"TRNS_EDOOR", {1}, "входные"}},
         TOpeningType::EntranceDoor,
         {{TFrameKind::TurnL, 900, 2000}},
         "входные"},
        {"turn sashes of windows forbidden, a tilt-turn sash",
         {{"TRNS_WIN_POV", {1}, "поворотные"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TiltTurnL, 600, 900}},
         std::nullopt},
        {"turn sashes of windows forbidden, the second sash turns",
         {{"TRNS_WIN_POV", {1}, "поворотные"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TiltTurnL, 600, 900}, {TFrameKind::TurnR, 600, 900}},
         "поворотные"},
        {"tilt-turn balcony doors forbidden",
         {{"TRNS_BDOOR_OTK_POV", {1}, "пово-отк"}},
         TOpeningType::BalconyDoor,
         {{TFrameKind::TiltTurnR, 700, 2100}},
         "пово-отк"},
        {"stulp windows forbidden",
         {{"TRNS_WIN_SHTULP", {1}, "штульп"}},
         TOpeningType::WindowSash,
         {{TFrameKind::StulpL, 600, 900}},
         "штульп"},
        {"transoms are tilt sashes",
         {{"TRNS_WIN_OTK", {1}, "откидные"}},
         TOpeningType::WindowSash,
         {{TFrameKind::Transom, 600, 400}},
         "откидные"},
        {"minimum width 400, window sash 399",
         {{"TRNS_WIN_SZ_MIN_WIDTH", {400}, "узкая"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnL, 399, 900}},
         "узкая"},
        {"minimum width 400, window sash 400",
         {{"TRNS_WIN_SZ_MIN_WIDTH", {400}, "узкая"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnL, 400, 900}},
         std::nullopt},
        {"minimum width of windows, balcony-door sash 399",
         {{"TRNS_WIN_SZ_MIN_WIDTH", {400}, "узкая"}},
         TOpeningType::BalconyDoor,
         {{TFrameKind::TurnL, 399, 2000}},
         std::nullopt},
        {"minimum width as a text",
         {{"TRNS_WIN_SZ_MIN_WIDTH", {" 400"}, "узкая"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnL, 399, 900}},
         "узкая"},
        {"a text that is no number limits nothing",
         {{"TRNS_WIN_SZ_MIN_WIDTH", {"широко"}, "узкая"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnL, 10, 900}},
         std::nullopt},
        {"maximum height of balcony doors",
         {{"TRNS_BDOOR_SZ_HEIGHT", {2400.0}, "высокая"}},
         TOpeningType::BalconyDoor,
         {{TFrameKind::TurnR, 800, 2400.5}},
         "высокая"},
        {"maximum height along the handle side",
         {{"TRNS_WIN_SZ_HEIGHT", {1000}, "высокая"}},
         TOpeningType::WindowSash,
         {{TFrameKind::TurnR, 1500, 1000}},
         std::nullopt},
        {"maximum area for every kind",
         {{"TRNS_SZ_SQUARE", {1800000}, "площадь"}},
         TOpeningType::LightDoor,
         {{TFrameKind::TurnR, 900, 2001}},
         "площадь"},
        {"area equal to the limit",
         {{"TRNS_SZ_SQUARE", {1800000}, "площадь"}},
         TOpeningType::LightDoor,
         {{TFrameKind::TurnR, 900, 2000}},
         std::nullopt},
        {"sizes of windows on a light door",
         {{"TRNS_WIN_SZ_WIDTH", {500}, "широкая"}},
         TOpeningType::LightDoor,
         {{TFrameKind::TurnR, 900, 2000}},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto params = MakeParams(c.Params);
        TChkCond cond(System, params.get());
        ConditionFrame f(c.Kind);
        for (const Sash &s : c.Sashes)
            f.AddSash(s.Kind, s.Width, s.Height, s.FurSys);
        // Filled beforehand so that a refusal has to overwrite the text, not append to it. After a
        // pass the content is not compared.
        QString reason = QStringLiteral("old");
        // Calls the sash group alone, so no other group can add to the verdict or the reason.
        const bool passed = cond.CheckSashes(&f.Root, reason);
        EXPECT_EQ(passed, !c.Reason);
        if (c.Reason) {
            EXPECT_EQ(reason, *c.Reason);
        }
    }
}

// Sashes inside sashes are checked too; a construction that is itself a door passes the window
// rules whatever it holds.
TEST(ConstructionCheck, NestedSashesAreChecked)
{
    const auto params = MakeParams({{"TRNS_WIN_SZ_MIN_WIDTH", {400}, "узкая"}});
    TChkCond cond(System, params.get());
    ConditionFrame f(TOpeningType::WindowSash);
    // The outer sash is 1000 wide and meets the minimum of 400, so only the inner one of 300 can
    // bring the refusal. A check that stopped at the first level of sashes would pass.
    TMainFrame *outer = f.AddSash(TFrameKind::Unnamed, 1000, 1000);
    f.AddSash(*outer, TFrameKind::TurnL, 300, 500);
    QString reason;
    EXPECT_FALSE(cond.CheckSashes(&f.Root, reason));
    EXPECT_EQ(reason, "узкая");
}

// Group 2: the stored length of every impost of the tree against PROF_SZ_IMPOST, then
// PROF_LAMIN_KRAS against the construction's paint flags.
TEST(ConstructionCheck, ImpostLengthAndPainting)
{
    // The limit is a maximum that may be reached: 2000 passes and 2000.5 is refused, so lengths
    // are not rounded before the comparison. In the painting cases no length limit is defined,
    // which leaves the paint flags to decide.
    struct Case {
        const char *Name;
        std::initializer_list<Param> Params;
        double FrameImpost;
        // 0 means that the sash gets no impost; otherwise its length is tested together with that
        // of the frame's own impost.
        double SashImpost;
        int32_t Paint;
        std::optional<QString> Reason;
    } cases[] = {
        {"impost as long as the limit", {{"PROF_SZ_IMPOST", {2000}, "длинный"}}, 2000, 0, 0, std::nullopt},
        {"impost half a millimetre longer", {{"PROF_SZ_IMPOST", {2000}, "длинный"}}, 2000.5, 0, 0, "длинный"},
        {"a sash's impost", {{"PROF_SZ_IMPOST", {2000.0}, "длинный"}}, 100, 2001, 0, "длинный"},
        {"painting forbidden, unpainted", {{"PROF_LAMIN_KRAS", {1}, "покраска"}}, 100, 0, 0, std::nullopt},
        {"painting forbidden, laminated", {{"PROF_LAMIN_KRAS", {1}, "покраска"}}, 100, 0, 4, "покраска"},
        {"painting allowed", {{"PROF_LAMIN_KRAS", {0}, "покраска"}}, 100, 0, 3, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto params = MakeParams(c.Params);
        TChkCond cond(System, params.get());
        ConditionFrame f(TOpeningType::WindowSash);
        f.Root.PaintParam = c.Paint;
        f.AddImpost(f.Root, c.FrameImpost);
        // Present in every case, so the walk over the tree has a second level even when only the
        // frame holds an impost.
        TMainFrame *sash = f.AddSash(TFrameKind::TurnL, 600, 900);
        if (c.SashImpost > 0)
            f.AddImpost(*sash, c.SashImpost);
        QString reason;
        EXPECT_EQ(cond.CheckImposts(&f.Root, reason), !c.Reason);
        if (c.Reason) {
            EXPECT_EQ(reason, *c.Reason);
        }
    }
}

// Group 4: FURN_SYS_ENABLE lists the hardware systems allowed (a refusal names no reason); without
// its values every system is allowed. A system among the FURN_SYS_DISABLE values refuses with
// that parameter's message, also when FURN_SYS_ENABLE is not defined.
TEST(ConstructionCheck, HardwareSystemsAllowedAndDisabled)
{
    // One sash is enough to refuse: with 5 and 7 enabled, sash system 5 is fine but 9 fails the
    // construction. In the last case 9 stands in both lists; being enabled does not rescue it, and
    // the reason is the one of FURN_SYS_DISABLE.
    struct Case {
        const char *Name;
        std::initializer_list<Param> Params;
        // One sash is added per entry, in this order; an empty list leaves a construction without
        // sashes, which has nothing to refuse.
        std::initializer_list<int32_t> Systems;
        // An engaged value means refusal, so a refusal that names no reason stays distinct from a
        // pass.
        std::optional<QString> Reason;
    } cases[] = {
        {"enabled 5 and 7, sashes 5 and 9", {{"FURN_SYS_ENABLE", {5, 7}, "не та"}}, {5, 9}, ""},
        {"enabled 5 and 7, sashes 7 and 5", {{"FURN_SYS_ENABLE", {5, 7}, "не та"}}, {7, 5}, std::nullopt},
        {"enabled as texts", {{"FURN_SYS_ENABLE", {"5", "9"}, "не та"}}, {5, 9}, std::nullopt},
        {"disabled alone, another system", {{"FURN_SYS_DISABLE", {9}, "запрещена"}}, {5}, std::nullopt},
        {"disabled alone, that system", {{"FURN_SYS_DISABLE", {9, 3}, "запрещена"}}, {5, 3}, "запрещена"},
        {"disabled alone, no sash", {{"FURN_SYS_DISABLE", {9}, "запрещена"}}, {}, std::nullopt},
        {"enabled and disabled",
         {{"FURN_SYS_ENABLE", {5, 9}, "не та"}, {"FURN_SYS_DISABLE", {9}, "запрещена"}},
         {5, 9},
         "запрещена"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto params = MakeParams(c.Params);
        TChkCond cond(System, params.get());
        ConditionFrame f(TOpeningType::WindowSash);
        for (const int32_t system : c.Systems)
            f.AddSash(TFrameKind::TurnL, 600, 900, system);
        QString reason;
        EXPECT_EQ(cond.CheckFurnSystems(&f.Root, reason), !c.Reason);
        if (c.Reason) {
            EXPECT_EQ(reason, *c.Reason);
        }
    }
}

// The box: nothing without parameters of the construction's system (another system forbids
// windows); every refusing group in group order, each message on its
// own line; a refusal without a message shows the first sentence alone.
TEST(ConstructionCheck, RefusalBoxListsTheReasonsOfTheRefusingGroups)
{
    // The third case defines the impost limit before the sash width, yet expects the sash reason
    // first: the order comes from the groups, not from the definitions. In the fourth the hardware
    // refusal has no reason and must not leave a blank line in the list.
    struct Case {
        const char *Name;
        std::initializer_list<Param> Params;
        std::optional<QString> Text; // none: no box
    } cases[] = {
        {"no parameters of its own system", {}, std::nullopt},
        {"the hardware system alone", {{"FURN_SYS_ENABLE", {5, 7}, "не та"}}, Refusal},
        {"sashes and imposts",
         {{"PROF_SZ_IMPOST", {2000}, "Импост длиннее 2 м"}, {"TRNS_WIN_SZ_MIN_WIDTH", {400}, "Створка уже 400 мм"}},
         Refusal + " Причины:\nСтворка уже 400 мм\nИмпост длиннее 2 м\n"},
        {"an empty reason among others",
         {{"FURN_SYS_ENABLE", {5}, "не та"}, {"PROF_SZ_IMPOST", {2000}, "Импост длиннее 2 м"}},
         Refusal + " Причины:\nИмпост длиннее 2 м\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto params = MakeParams(c.Params);
        // Would refuse both sashes below if it were read. It belongs to System + 1, so the first
        // case, without rules of its own, must still pass silently.
        params->Set(System + 1, QStringLiteral("TRNS_WIN"), {1}, QStringLiteral("окна"));
        TChkCond cond(System, params.get());
        ConditionFrame f(TOpeningType::WindowSash);
        // The same construction breaks every rule the cases define: width 399 is under the minimum
        // of 400, hardware system 9 is in neither enabled list, and the impost of 2500 exceeds
        // 2000. The parameters of a case alone decide which groups refuse.
        f.AddSash(TFrameKind::TurnL, 399, 900, 5);
        f.AddSash(TFrameKind::TurnL, 600, 900, 9);
        f.AddImpost(f.Root, 2500);
        ScriptedUi ui;
        // The answer has to be queued before the check opens its box, and only where a box is
        // expected.
        if (c.Text)
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(cond.CheckConstruction(&f.Root), !c.Text);
        // Asserted, because the first message is indexed below and would not exist if no box had
        // been shown.
        ASSERT_EQ(ui.messages().size(), c.Text ? 1 : 0);
        if (c.Text) {
            EXPECT_EQ(ui.messages()[0].caption, "Запрет");
            EXPECT_EQ(ui.messages()[0].text, *c.Text);
            EXPECT_EQ(ui.messages()[0].flags, 16);
        }
    }
}

// Groups and masks: each defined name ors its group and flag in; names that never refuse
// (GEOM_TRAP, FURN_SYS_DISABLE, PACK_PROV_ENABLE) still mark their group.
TEST(ConstructionCheck, InitCollectsTheGroupsAndFlagsOfTheDefinedNames)
{
    // TRNS_WIN_POV brings 9 and TRNS_BDOOR 16 into Mask1, together 25, although TRNS_BDOOR has the
    // value 0: being defined is what counts here, not whether the rule forbids. Likewise the two
    // values of PACK_PROV_ENABLE give one flag, 8, and a name off the table leaves everything at
    // 0.
    struct Case {
        const char *Name;
        std::initializer_list<Param> Params;
        // Groups is itself a set of bits, and each mask is named after the group whose flags it
        // holds: group 4 fills Mask4, group 16 fills Mask16.
        int32_t Groups, Mask1, Mask2, Mask4, Mask8, Mask16;
    } cases[] = {
        {"none", {}, 0, 0, 0, 0, 0, 0},
        {"window turn and balcony door", {{"TRNS_WIN_POV", {1}}, {"TRNS_BDOOR", {0}}}, 1, 9 | 16, 0, 0, 0, 0},
        {"imposts and painting", {{"PROF_SZ_IMPOST", {1}}, {"PROF_LAMIN_KRAS", {1}}}, 2, 0, 17, 0, 0, 0},
        {"trapezoids", {{"GEOM_TRAP", {1}}}, 16, 0, 0, 0, 0, 2},
        {"hardware disabled", {{"FURN_SYS_DISABLE", {1}}}, 4, 0, 0, 2, 0, 0},
        {"glass suppliers", {{"PACK_PROV_ENABLE", {1, 2}}}, 8, 0, 0, 0, 8, 0},
        {"a name off the table", {{"SHTAP_BY_COMPATIBLE", {1}}}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto params = MakeParams(c.Params);
        // Constant, since the masks are complete after construction and no separate call has to
        // fill them.
        const TChkCond cond(System, params.get());
        EXPECT_EQ(cond.ProfSys, System);
        EXPECT_EQ(cond.Groups, c.Groups);
        EXPECT_EQ(cond.Mask1, c.Mask1);
        EXPECT_EQ(cond.Mask2, c.Mask2);
        EXPECT_EQ(cond.Mask4, c.Mask4);
        EXPECT_EQ(cond.Mask8, c.Mask8);
        EXPECT_EQ(cond.Mask16, c.Mask16);
    }
}

// GEOM_TRAP defined as forbidding refuses nothing: no construction of any shape is classed under it.
TEST(ConstructionCheck, TrapezoidConditionNeverRefuses)
{
    // The value 1 forbids under yes-or-no conditions such as TRNS_WIN; under this name it must
    // leave the verdict alone.
    const auto params = MakeParams({{"GEOM_TRAP", {1}, "трапеция"}});
    TChkCond cond(System, params.get());
    ConditionFrame f(TOpeningType::WindowSash);
    f.AddSash(TFrameKind::TurnL, 600, 900);
    QStringList reasons;
    EXPECT_TRUE(cond.Check(&f.Root, reasons));
}

// Parameter lookups: the first value and its message; all values in row order as integers, texts
// that are no number left out; nothing for a missing name or one with a trailing blank.
TEST(ConstructionCheck, ParameterValuesInRowOrder)
{
    // The first list reads as 7, 3 and 5, the blank before the 3 being ignored. In the second "x"
    // drops out without leaving a gap and "2,5" is read with a decimal comma and gives 2, so the
    // result is 2, 2.
    const auto params =
        MakeParams({{"PACK_PROV_ENABLE", {7, " 3", 5.0}, "поставщик"}, {"FURN_SYS_ENABLE", {"x", 2, "2,5"}}});
    TChkCond cond(System, params.get());
    // Both outputs start with a marker, here to be overwritten by a hit and further down to show
    // that a miss leaves them untouched.
    QVariant value = QStringLiteral("unchanged");
    QString message = QStringLiteral("unchanged");
    ASSERT_TRUE(cond.GetParamValue(QStringLiteral("PACK_PROV_ENABLE"), value, message));
    EXPECT_EQ(value, QVariant(7));
    EXPECT_EQ(message, "поставщик");
    EXPECT_EQ(cond.GetParamValues(QStringLiteral("PACK_PROV_ENABLE")), (QVector<int32_t>{7, 3, 5}));
    EXPECT_EQ(cond.GetParamValues(QStringLiteral("FURN_SYS_ENABLE")), (QVector<int32_t>{2, 2}));
    EXPECT_TRUE(cond.ParamExists(QStringLiteral("PACK_PROV_ENABLE")));

    // Near misses of a defined name and a name that is not defined at all: the lookup is exact,
    // neither trimming blanks nor ignoring case.
    for (const char *missing : {"PACK_PROV_ENABLE ", "pack_prov_enable", "TRNS_WIN"}) {
        SCOPED_TRACE(missing);
        // Set again in every round, because the successful lookup above has replaced both values.
        value = QStringLiteral("unchanged");
        message = QStringLiteral("unchanged");
        EXPECT_FALSE(cond.GetParamValue(QLatin1String(missing), value, message));
        EXPECT_EQ(value, QVariant(QStringLiteral("unchanged")));
        EXPECT_EQ(message, "unchanged");
        EXPECT_TRUE(cond.GetParamValues(QLatin1String(missing)).isEmpty());
        EXPECT_FALSE(cond.ParamExists(QLatin1String(missing)));
    }
}

// The lookup is static and works on the fixed table, so no parameter source is needed. Group and
// flag only mean something together: flag 1 is PROF_SZ_IMPOST in group 2 but has no name in group
// 1. The flag must match as a whole: 2056 = 2048 + 8 is found, whereas 33 = 32 + 1 is not.
TEST(ConstructionCheck, FindCondNameByGroupAndFlag)
{
    struct Case {
        int32_t Group, Flag;
        const char *Name; // empty: not in the table
    } cases[] = {
        {1, 2056, "TRNS_WIN_SZ_MIN_WIDTH"},
        {1, 1040, "TRNS_BDOOR_SHTULP"},
        {4, 2, "FURN_SYS_DISABLE"},
        {8, 1, "PACK_SZ_SQUARE"},
        {2, 1, "PROF_SZ_IMPOST"},
        {1, 33, ""},
        {16, 3, ""},
        {1, 1, ""},
    };
    for (const Case &c : cases) {
        // A miss has to clear the old text, unlike GetParamValue, which leaves its outputs as they
        // were.
        QString name = QStringLiteral("old");
        EXPECT_EQ(TChkCond::FindCondName(c.Group, c.Flag, name), *c.Name != 0) << c.Group << "/" << c.Flag;
        EXPECT_EQ(name, QLatin1String(c.Name));
    }
}

// One record per profile system, made on the first request and kept; the check of the rules
// goes to the record of the frame's system.
TEST(ConstructionCheck, RecordsPerProfileSystem)
{
    const auto params = MakeParams({{"TRNS_WIN", {1}, "окна"}});
    TChkConds conds(params.get());
    // Held as a reference while the record of System + 1 is made; the comparison below shows that
    // adding a record does not move this one.
    TChkCond &first = conds.Get(System);
    EXPECT_EQ(&conds.Get(System + 1), &conds.Get(System + 1));
    EXPECT_EQ(&conds.Get(System), &first);
    EXPECT_NE(&conds.Get(System + 1), &first);
    EXPECT_EQ(first.Groups, 1);
    EXPECT_EQ(conds.Get(System + 1).Groups, 0);

    // CheckConstructionRules reads the global, so the local records are put in its place for the
    // rest of the test.
    TChkConds *previous = std::exchange(ChkConds, &conds);
    ConditionFrame f(TOpeningType::WindowSash);
    f.AddSash(TFrameKind::TurnL, 600, 900);
    // The frame's system picks the record: System + 1 has no rules and the sash passes, then the
    // same frame under System is refused.
    f.Root.ProfSysId = System + 1;
    EXPECT_TRUE(CheckConstructionRules(&f.Root));
    f.Root.ProfSysId = System;
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(CheckConstructionRules(&f.Root));
    // Reading with value(0) yields a default message if no box came up, so a failure neither ends
    // the test nor reads out of range.
    EXPECT_EQ(ui.messages().value(0).text, Refusal + " Причины:\nокна\n");
    // Must be reached before conds goes out of scope, or later tests would find a dangling
    // pointer. That is why the checks above are EXPECTs: a failing ASSERT would return first.
    ChkConds = previous;
}

// Groups 8 and 16 over the openings that hold glass: the glass area against PACK_SZ_SQUARE, the
// shape class against the geometry conditions (GEOM_TRAP never refuses).
TEST(ConstructionCheck, GlassAreaAndOpeningShapes)
{
    using TShape = TPlane *(*)(OpeningFixture &);
    // With the glass delta of 10 set below, the glass measures 1020 - 20 = 1000 by 720 - 20 = 700,
    // that is 0.7 square metres. PACK_SZ_SQUARE is in square metres, while TRNS_SZ_SQUARE is in
    // square millimetres. Capturing nothing lets the lambda convert to the function pointer
    // TShape.
    const auto rectangle = [](OpeningFixture &f) { return f.Rectangle({0, 0}, {1020, 720}); };
    struct Case {
        const char *Name;
        std::initializer_list<Param> Params;
        TShape Shape;
        std::optional<QString> Reason;
    } cases[] = {
        {"0.7 m² of glass under 0.71", {{"PACK_SZ_SQUARE", {0.71}, "площадь"}}, rectangle, std::nullopt},
        {"0.7 m² of glass over 0.69", {{"PACK_SZ_SQUARE", {"0,69"}, "площадь"}}, rectangle, "площадь"},
        {"rectangles forbidden", {{"GEOM_RIGHT", {1}, "прямоугольник"}}, rectangle, "прямоугольник"},
        {"arches forbidden, a rectangle", {{"GEOM_ARC", {1}, "арка"}}, rectangle, std::nullopt},
        {"arches forbidden, an arch", {{"GEOM_ARC", {1}, "арка"}}, Shapes::ArchedTop, "арка"},
        {"other shapes forbidden, a turned square", {{"GEOM_OBLIQUE", {1}, "сложная"}}, Shapes::TurnedBy30, "сложная"},
        {"trapezoids forbidden, a pentagon", {{"GEOM_TRAP", {1}, "трапеция"}}, Shapes::Pentagon, std::nullopt},
        {"every shape allowed", {{"GEOM_RIGHT", {0}}, {"GEOM_OBLIQUE", {0}}}, Shapes::Pentagon, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto params = MakeParams(c.Params);
        TChkCond cond(System, params.get());
        // Declared before the fixture, whose frame keeps a pointer to it, so it is destroyed
        // later.
        FakeProfileLookup lookup;
        OpeningFixture f;
        f.Frame.OVBase = &lookup;
        f.Frame.ProfSysId = System;
        c.Shape(f);
        // The profile number and the system set on the frame form the key of the delta entered
        // below; if either differed, the glass area would not come out at 0.7.
        for (OpeningBar *bar : f.Bars)
            bar->ProfId = 5;
        lookup.GlassDeltas[{System, 5}] = 10;
        QStringList reasons;
        EXPECT_EQ(cond.Check(&f.Frame, reasons), !c.Reason);
        // The list must stay empty on a pass and hold exactly one reason on a refusal, which also
        // shows that no other group joined in.
        EXPECT_EQ(reasons, c.Reason ? QStringList{*c.Reason} : QStringList());
    }
}
