/*
 * Checks that the condition text MakeCode writes from an editor state is read by EvalCondition
 * with the same meaning. One state is turned into a code, and a table of sashes, each turned into
 * a value string by MakeFurString, is evaluated against it.
 */
#include "designer/core/HardwareCondition.h"
#include "designer/hardware/ConditionEvaluator.h"
#include "designer/model/frame/FurString.h"

#include <gtest/gtest.h>

namespace {

// Conditions written as the catalog's group editor writes them hold for the sash they describe
// and fail as soon as one term of the sash changes. The kits are the catalog's "K" IDs.
TEST(WrittenConditionTest, TheEditorsConditionsSelectTheSashTheyDescribe)
{
    // Three groups of IDs with their names, in the order additional, main, handle types; the marks
    // in state follow the same order.
    const TConditionKits kits{{{"K0000002", "K0000005", "K0000007"}, {"a", "b", "c"}},
                              {{"K0000001", "K0000012"}, {"m", "n"}},
                              {{"K0000003"}, {"h"}}};
    TConditionState state;
    // One flag is added per token in table order, so each flag's position matches its token within
    // its list.
    for (const TConditionToken &t : ConditionTokens)
        state.Fixed[size_t(t.List)].push_back(
            QStringList({"WIN", "BDOR", "RTFL", "CNS", "BOX"}).contains(QString::fromLatin1(t.Token)));
    // Checked requires the kit, Unchecked forbids it with "!", and Grayed leaves it out: K0000007
    // does not appear in the code.
    state.Additional = {TKitMark::Checked, TKitMark::Unchecked, TKitMark::Grayed};
    state.Main = {true, false};
    state.HandleTypes = {true};
    state.Width = {true, "<", "750"};
    // ">=" is written as ">" in the code, yet a height of 1200 holds below while 1199 fails; "<"
    // leaves out 750 itself.
    state.Height = {true, ">=", "1200"};
    const QString code = MakeCode(state, kits);
    // An assertion that stops the test, since the table below has meaning only for this exact
    // code.
    ASSERT_EQ(code, "(WIN|BDOR)&RTFL&CNS&BOX&K0000002&!K0000005&K0000001&K0000003&(WD<750)&(HD>1200)");

    // product 1 WIN, opening 3 RTFL, shape 1 BOX, handle mode 0 CNS
    struct Sash {
        const char *change;
        int32_t product, opening, shape, handleMode;
        const char *kits;
        int32_t width, height;
        int32_t holds;
    };
    // Apart from the balcony door, which satisfies the WIN|BDOR alternative, each changed row
    // breaks one term and must give 0.
    const Sash sashes[] = {
        {"as described", 1, 3, 1, 0, "K0000002 K0000001 K0000003", 700, 1200, 1},
        {"balcony door", 2, 3, 1, 0, "K0000002 K0000001 K0000003", 700, 1200, 1},
        {"entrance door", 4, 3, 1, 0, "K0000002 K0000001 K0000003", 700, 1200, 0},
        {"turning only", 1, 1, 1, 0, "K0000002 K0000001 K0000003", 700, 1200, 0},
        {"arched", 1, 3, 2, 0, "K0000002 K0000001 K0000003", 700, 1200, 0},
        {"variable handle", 1, 3, 1, 1, "K0000002 K0000001 K0000003", 700, 1200, 0},
        {"without K2", 1, 3, 1, 0, "K0000001 K0000003", 700, 1200, 0},
        {"with K5", 1, 3, 1, 0, "K0000002 K0000005 K0000001 K0000003", 700, 1200, 0},
        {"other main kit", 1, 3, 1, 0, "K0000002 K0000012 K0000003", 700, 1200, 0},
        {"without handle type", 1, 3, 1, 0, "K0000002 K0000001", 700, 1200, 0},
        {"width 750", 1, 3, 1, 0, "K0000002 K0000001 K0000003", 750, 1200, 0},
        {"height 1199", 1, 3, 1, 0, "K0000002 K0000001 K0000003", 700, 1199, 0},
    };
    for (const Sash &s : sashes) {
        const QString values =
            MakeFurString(s.product, s.opening, s.shape, s.handleMode, QString::fromLatin1(s.kits), s.width, s.height);
        EXPECT_EQ(EvalCondition(code, values), s.holds) << s.change << ": " << values.toStdString();
    }
}

} // namespace
