#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/tests/montage/MntgFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString ProviderMissing = QStringLiteral("Не выбран поставщик монтажа.");
const QString HouseTypeMissing = QStringLiteral("Не выбран тип дома.");

class MntgFrmTest : public vh::test::MntgFixtureOf<TMntgFrm> {
protected:
    void SetUp() override
    {
        MntgFixtureOf::SetUp();
        createStore();
        store->LoadOrder(Order);
    }
    // Chooses the provider in its box, as the user does.
    void chooseProvider(int32_t id)
    {
        QComboBox &box = *store->lucbProviders;
        box.setCurrentIndex(box.findData(id));
    }
    // A window position of the count and perimeter with its operations offered, made current.
    int32_t window(int32_t count, double prm2)
    {
        const int32_t loc = addPosition({{"MON_GROUP", 2},
                                         {"WinTp", 1},
                                         {"GeoTp", 1},
                                         {"NumPos", 1},
                                         {"WinCnt", count},
                                         {"prm2", prm2},
                                         {"prm4", 1}});
        store->ReloadOperations();
        gotoPosition(loc);
        return loc;
    }
    void toggle(int32_t costId)
    {
        const QModelIndex index = store->OperationIndex(costId);
        ASSERT_TRUE(index.isValid()) << costId;
        store->ToggleOperation(index);
    }
    void selectOperation(int32_t costId) { store->cxGrid2->setCurrentIndex(store->OperationIndex(costId)); }
    double posCost() { return store->PosDS.fieldByName(QStringLiteral("Cost")).asFloat(); }
};

QStringList Texts(const vh::ui::ScriptedUi &ui)
{
    QStringList texts;
    for (const auto &m : ui.messages())
        texts << m.text;
    return texts;
}

} // namespace

// Choosing the provider takes its first house type and offers its operations; ticking one in
// the grid prices it and sets the position to WinCnt times the grid's sum: 3 × 150 = 450, with
// the sum in the footer.
TEST_F(MntgFrmTest, TickingAnOperationPricesThePosition)
{
    chooseProvider(1);
    EXPECT_EQ(store->FProvider, 1);
    EXPECT_EQ(store->FHouseTp, 1);
    EXPECT_EQ(store->LU_HouseTp->currentText(), QStringLiteral("Кирпичный дом"));

    window(3, 1.25);
    toggle(6);
    EXPECT_EQ(posCost(), 450);
    EXPECT_EQ(store->lbFooter->text(), QStringLiteral("150,00"));
    toggle(6);
    EXPECT_EQ(posCost(), 0);
}

// An operation restored but no longer offered warns when switched, and the switch stands.
TEST_F(MntgFrmTest, SwitchingAnOperationNoLongerOfferedWarns)
{
    chooseProvider(1);
    window(1, 1);
    store->OperDS.first();
    store->OperDS.edit();
    store->OperDS.fieldByName(QStringLiteral("OldSet")).setAsInteger(1);
    store->OperDS.post();
    const int32_t costId = store->OperDS.fieldByName(QStringLiteral("ID")).asInteger();

    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    toggle(costId);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Внимание! Данная услуга уже не используется.\nПосле сохранения "
                                                    "заказа услуга будет не доступна!"));
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning);
    EXPECT_TRUE(store->OperDS.fieldByName(QStringLiteral("Use")).asBoolean());
}

// A price is typed only for a taken operation priced by hand; letters are refused with
// "Неправильная сумма", the edit shows 0 and the price stays.
TEST_F(MntgFrmTest, HandPricesOnlyForTakenHandOperations)
{
    chooseProvider(1);
    window(2, 1);
    selectOperation(7);
    EXPECT_FALSE(store->edHandPrice->isEnabled()) << "not taken";
    toggle(6);
    selectOperation(6);
    EXPECT_FALSE(store->edHandPrice->isEnabled()) << "not by hand";
    toggle(7);
    selectOperation(7);
    ASSERT_TRUE(store->edHandPrice->isEnabled());

    store->edHandPrice->setText(QStringLiteral("300"));
    QTest::keyClick(store->edHandPrice, Qt::Key_Return);
    EXPECT_EQ(posCost(), 2 * (120 + 300));

    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    store->edHandPrice->setText(QStringLiteral("abc"));
    QTest::keyClick(store->edHandPrice, Qt::Key_Return);
    EXPECT_EQ(Texts(ui), QStringList{QStringLiteral("Неправильная сумма")});
    EXPECT_EQ(store->edHandPrice->text(), QStringLiteral("0"));
    gotoOperation(7);
    EXPECT_EQ(store->OperDS.fieldByName(QStringLiteral("Cost")).asFloat(), 300);
}

// Hiding the window checks the choices: with an operation taken, the provider first, then the
// house type; with none taken nothing, whatever is chosen.
TEST_F(MntgFrmTest, ClosingChecksTheChoices)
{
    struct Case {
        bool Taken;
        int32_t Provider;
        int32_t HouseTp;
        QStringList Messages;
    };
    const Case cases[] = {
        {true, 0, 0, {ProviderMissing}},
        {true, 1, 0, {HouseTypeMissing}},
        {true, 1, 1, {}},
        {false, 0, 0, {}},
    };
    chooseProvider(1);
    window(1, 1);
    for (const Case &c : cases) {
        gotoOperation(6);
        if (store->OperDS.fieldByName(QStringLiteral("Use")).asBoolean() != c.Taken)
            toggle(6);
        store->FProvider = c.Provider;
        store->FHouseTp = c.HouseTp;
        vh::ui::ScriptedUi ui;
        for (int i = 0; i < c.Messages.size(); ++i)
            ui.answer(vh::ui::IdOk);
        store->show();
        EXPECT_TRUE(store->FShown);
        store->btClose->click();
        EXPECT_FALSE(store->FShown);
        EXPECT_EQ(Texts(ui), c.Messages) << c.Taken << c.Provider << c.HouseTp;
        for (const auto &m : ui.messages())
            EXPECT_EQ(m.icon(), vh::ui::Icon::Error);
    }
}

// Restoring the choices of an earlier copy ticks the operations it had taken (hand prices with
// their amounts) and reprices everything; an empty copy changes no choice but still reprices.
TEST_F(MntgFrmTest, RestoringChoicesReprices)
{
    chooseProvider(1);
    const int32_t loc = window(1, 1);
    toggle(6);
    vh::db::MemDataSet copy;
    for (const char *name : {"ID", "LocID", "Hand"})
        copy.addFieldDef(QLatin1String(name), vh::db::FieldType::Integer);
    copy.addFieldDef(QStringLiteral("Use"), vh::db::FieldType::Boolean);
    copy.addFieldDef(QStringLiteral("Cost"), vh::db::FieldType::Double);
    copy.addFieldDef(QStringLiteral("CostZcup"), vh::db::FieldType::Double);
    copy.createDataSet();

    pairs.Current = {2, 0};
    store->RestoreOperationChoices(copy);
    gotoPosition(loc);
    EXPECT_EQ(posCost(), 240);
    EXPECT_FALSE(store->OperDS.locate(QStringLiteral("ID;Use"), {vh::db::Value(7), vh::db::Value(true)}));

    copy.appendRecord({vh::db::Value(7), vh::db::Value(loc), vh::db::Value(1), vh::db::Value(true), vh::db::Value(55.5),
                       vh::db::Value(40.0)});
    copy.appendRecord({vh::db::Value(4), vh::db::Value(loc + 1), vh::db::Value(0), vh::db::Value(true),
                       vh::db::Value(0.0), vh::db::Value(0.0)});
    store->RestoreOperationChoices(copy);
    gotoPosition(loc);
    EXPECT_EQ(posCost(), 240 + 55.5);
    gotoOperation(4);
    EXPECT_FALSE(store->OperDS.fieldByName(QStringLiteral("Use")).asBoolean()) << "another position's copy";
}

// A provider without house types leaves the house type and its operations as they were.
TEST_F(MntgFrmTest, AProviderWithoutHouseTypesKeepsTheHouseType)
{
    write(QStringLiteral("insert into MON_PROVIDERS (ID, DESCR) values (2, 'Без типов')"));
    store->OpenLookups(true);
    chooseProvider(1);
    window(1, 1);
    toggle(6);
    chooseProvider(2);
    EXPECT_EQ(store->FProvider, 2);
    EXPECT_EQ(store->FHouseTp, 1);
    EXPECT_TRUE(store->HasUsedOperations());
    EXPECT_EQ(store->GetHouseTypeText(), QString());
}
