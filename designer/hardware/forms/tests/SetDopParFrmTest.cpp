/*
 * Checks which hardware systems the dialog lists for a material letter, how it corrects a chosen
 * system that is not allowed, and which names it gives. The fixture adds systems to the demo data,
 * dialog() builds the form on a new data module, and FakeRules supplies the values of the profile
 * system. Defaults records the system that the form hands on.
 */
#include "designer/hardware/forms/SetDopParFrm.h"

#include "designer/hardware/forms/tests/HardwareChoiceRows.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

struct Defaults : TFurSysDefaults {
    void SetDefaultFurSystem(int32_t systemId) override { System = systemId; }
    // Starts at a number that no system has, so a test can tell that the form really called back.
    int32_t System = -7;
};

// Systems: 1 and 5652 PVC, 5650 wooden, 5651 of every material, 5653 hidden (HardwareChoiceRows).
class SetDopParFrmTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        prepare(HardwareChoiceRows());
    }
    TSetDopParFrm &dialog()
    {
        form = std::make_unique<TSetDopParFrm>(createFurDM(), &defaults);
        return *form;
    }
    void TearDown() override
    {
        // The form uses the data module, so it goes before the base fixture cleans up.
        form.reset();
        FurDMFixture::TearDown();
    }
    QList<int> listed() const
    {
        QList<int> ids;
        for (int i = 0; i < form->ComboBox2->count(); ++i)
            ids << form->ComboBox2->itemData(i).toInt();
        return ids;
    }

    FakeRules rules;
    Defaults defaults;
    std::unique_ptr<TSetDopParFrm> form;
};

TEST_F(SetDopParFrmTest, CreationShowsThePvcListAndHandsItsFirstSystemOn)
{
    TSetDopParFrm &f = dialog();
    EXPECT_EQ(f.windowTitle(), "Фурнитура");
    EXPECT_EQ(listed(), (QList<int>{1, 5651, 5652}));
    EXPECT_EQ(f.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(defaults.System, 1);
}

// Without values the profile system allows every system of the material: the list used to be
// emptied and the system left as it was.
TEST_F(SetDopParFrmTest, PrepareListKeepsAllowedSystemsAndCorrectsTheChosenOne)
{
    struct Case {
        const char *name;
        char letter;
        QVector<int32_t> allowed;
        int32_t system;
        QList<int> listed;
        int32_t corrected;
    };
    // The corrected system is the first of the list, not of the allowed values: {5652, 5651} lists
    // 5651 first, so 1 becomes 5651. System 1 is not a wooden one, so allowing it alone leaves the
    // wooden list empty and 5650 unchanged.
    const Case cases[] = {
        {"no values: every PVC system", 'P', {}, 5652, {1, 5651, 5652}, 5652},
        {"no values: every wooden system", 'W', {}, 1, {40, 5650, 5651}, 40},
        {"veneered wood lists the wooden systems", 'V', {}, 5651, {40, 5650, 5651}, 5651},
        {"a disallowed system becomes the first allowed",
         'P',
         {5652, 5651},
         1,
         {5651, 5652},
         5651},
        {"nothing allowed of the material keeps the system", 'W', {1}, 5650, {}, 5650},
    };
    // One form serves all the cases, so each call also has to replace the list left by the one
    // before.
    TSetDopParFrm &f = dialog();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rules.Params[QStringLiteral("FURN_SYS_ENABLE")] = c.allowed;
        int32_t system = c.system;
        f.PrepareList(QLatin1Char(c.letter), 1, system);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(system, c.corrected);
        // The list is left without a selection; the caller learns the system from the reference
        // argument alone.
        EXPECT_EQ(f.ComboBox2->currentIndex(), -1);
    }
    rules.Params.clear();
    int32_t system = 5650;
    f.PrepareList(QLatin1Char('W'), 1, system);
    f.PrepareList(QLatin1Char('X'), 1, system);
    EXPECT_EQ(listed(), (QList<int>{40, 5650, 5651})) << "another letter keeps the list";
}

TEST_F(SetDopParFrmTest, SystemNames)
{
    struct Case {
        int32_t selector;
        int32_t system;
        char letter;
        const char *name;
    };
    // A system of another material, an unknown one and a hidden one give the same text. Selector 0
    // gives an empty name even for system 1, which exists.
    const Case cases[] = {
        {1, 5650, 'W', "Фурнитура Дерево"}, {1, 5651, 'P', "Фурнитура Универсал"}, {1, 5650, 'P', "не выбран"},
        {1, 999, 'P', "не выбран"},         {1, 5653, 'P', "не выбран"},           {0, 1, 'P', ""},
    };
    TSetDopParFrm &f = dialog();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(f.GetFurSystemName(c.selector, c.system, QLatin1Char(c.letter)), QString::fromUtf8(c.name));
    }
}

} // namespace
