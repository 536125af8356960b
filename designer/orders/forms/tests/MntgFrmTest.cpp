#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/MntgAdd.h"
#include "designer/orders/tests/montage/MntgFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include "platform/ui/DataSetModel.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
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

namespace {

TfMntgAdd &Dialog(QObject *form)
{
    auto *dialog = qobject_cast<TfMntgAdd *>(form);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

QList<QWidget *> VisibleTabs(const TfMntgAdd &dialog)
{
    QList<QWidget *> tabs;
    for (int i = 0; i < dialog.pcTabs->count(); ++i)
        if (dialog.pcTabs->isTabVisible(i))
            tabs << dialog.pcTabs->widget(i);
    return tabs;
}

} // namespace

// Without a provider neither adding nor editing opens the dialog.
TEST_F(MntgFrmTest, PositionsNeedAProvider)
{
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    store->btAdd->click();
    store->btEdit->click();
    EXPECT_EQ(Texts(ui), (QStringList{ProviderMissing, ProviderMissing}));
    EXPECT_TRUE(ui.forms().isEmpty());
    EXPECT_EQ(store->PosDS.recordCount(), 1);
}

// "Добавить" opens the dialog on "Изделия" with "Заказ" hidden while the order position exists,
// and appends the confirmed construction with its operations offered.
TEST_F(MntgFrmTest, AddingThroughTheDialog)
{
    chooseProvider(1);
    vh::ui::ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        TfMntgAdd &d = Dialog(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Добавление позиций монтажа"));
        EXPECT_EQ(d.pcTabs->currentWidget(), d.tsPos);
        EXPECT_FALSE(VisibleTabs(d).contains(d.tsOrd));
        EXPECT_EQ(d.GetDate(), DefaultMntgDate);
        EXPECT_EQ(d.cbDType->count(), 2) << "the provider's material types";
        d.cbWinTp->setCurrentIndex(d.cbWinTp->findData(1));
        d.cbGeoTp->setCurrentIndex(d.cbGeoTp->findData(1));
        d.ePW->setText(QStringLiteral("1000"));
        d.ePL->setText(QStringLiteral("1500"));
        d.ePCnt->setText(QStringLiteral("2"));
    });
    store->btAdd->click();
    ASSERT_EQ(store->PosDS.recordCount(), 2);
    store->PosDS.last();
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("Descr")).asString(),
              QStringLiteral("ПВрт Окно Прямоугольник 1000x1500"));
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("WinCnt")).asInteger(), 2);
    EXPECT_EQ(store->OperDS.recordCount(), 4);
}

// Editing an extra work shows its text without the prefix and writes it back with it; a
// construction only takes a new date whatever its fields show.
TEST_F(MntgFrmTest, EditingPositions)
{
    chooseProvider(1);
    const QDate date(2026, 9, 1);
    struct Work {
        QString Stored, Shown, Written;
    };
    const Work works[] = {
        {"ДопРабота Демонтаж окон", "Демонтаж окон", "ДопРабота Демонтаж окон"},
        {"Демонтаж окон", "Демонтаж окон", "ДопРабота Демонтаж окон"},
    };
    for (const Work &w : works) {
        store->AddPosition({4, w.Stored, 0, 0, 0, 0, 0, 0, 500.5, 300, 2, date});
        vh::ui::ScriptedUi ui;
        ui.answerModal(vh::ui::mrOk, [&w](QObject *form) {
            TfMntgAdd &d = Dialog(form);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Редактирование позиций монтажа"));
            EXPECT_EQ(d.btAdd->text(), QStringLiteral("Сохранить"));
            EXPECT_EQ(VisibleTabs(d), QList<QWidget *>{d.tsDopWork});
            EXPECT_EQ(d.eDopWrk->text(), w.Shown);
            EXPECT_EQ(d.GetCost(), 500.5);
            EXPECT_EQ(d.GetServiceIndex(), 2);
        });
        store->btEdit->click();
        EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("Descr")).asString(), w.Written);
        EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("Cost")).asFloat(), 500.5);
        EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("prm1")).asFloat(), 300);
    }

    store->AddPosition({2, "ПВрт Окно 1200x1500", 1, 1200, 1500, 1, 1, 0, 0, 0, 0, date});
    vh::ui::ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        TfMntgAdd &d = Dialog(form);
        EXPECT_EQ(d.ePW->text(), QStringLiteral("1200"));
        EXPECT_EQ(d.ePL->text(), QStringLiteral("1500"));
        EXPECT_TRUE(d.ePW->isReadOnly());
        EXPECT_FALSE(d.cbWinTp->isEnabled());
        EXPECT_FALSE(d.edIzd->isReadOnly());
        d.ePW->setText(QStringLiteral("900"));
        d.edIzd->setDate(QDate(2026, 9, 5));
    });
    store->btEdit->click();
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("DATE")).value().asDate(), QDate(2026, 9, 5));
    EXPECT_DOUBLE_EQ(store->PosDS.fieldByName(QStringLiteral("prm1")).asFloat(), 1.2);
    EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("Descr")).asString(), QStringLiteral("ПВрт Окно 1200x1500"));
    const TMObj &obj = store->GetPositionObject(store->PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger());
    EXPECT_EQ(obj.GetParam(QStringLiteral("DATE")).AsInteger(), MontageDayCount(QDate(2026, 9, 5)));
}

// A material whose element the provider does not list opens without a type and can only be
// cancelled; a listed one opens on its group.
TEST_F(MntgFrmTest, EditingAMaterialOfAnUnlistedElement)
{
    chooseProvider(1);
    MontageInputRec sill;
    sill.MON_GROUP = 3;
    sill.ELEM_ID = 21;
    sill.W = 250;
    sill.L = 1200;
    sill.WinCnt = 1;
    sill.DESCR = QStringLiteral("Подоконник");
    MontageInputRec other = sill;
    other.ELEM_ID = 99;
    other.DESCR = QStringLiteral("Отлив");
    const MontageInputRec records[] = {sill, other};
    store->RefreshOrderContents(records);
    store->DropOrderRows({0, 1});

    for (int32_t elemId : {21, 99}) {
        ASSERT_TRUE(store->PosDS.locate(QStringLiteral("ELEM_ID"), elemId));
        const QDate before = store->PosDS.fieldByName(QStringLiteral("DATE")).value().asDate();
        vh::ui::ScriptedUi ui;
        ui.answerModal(elemId == 21 ? vh::ui::mrOk : vh::ui::mrCancel, [elemId](QObject *form) {
            TfMntgAdd &d = Dialog(form);
            EXPECT_EQ(d.GetElemType(), elemId == 21 ? 1 : 0);
            d.edMat->setDate(QDate(2026, 10, 1));
            d.setResult(QDialog::Rejected);
            d.btAdd->click();
            EXPECT_EQ(d.result() == QDialog::Accepted, elemId == 21);
        });
        if (elemId == 99)
            ui.answer(vh::ui::IdOk);
        store->btEdit->click();
        EXPECT_EQ(Texts(ui), elemId == 21 ? QStringList() : QStringList{QStringLiteral("Установите тип элемента!")});
        EXPECT_EQ(store->PosDS.fieldByName(QStringLiteral("DATE")).value().asDate(),
                  elemId == 21 ? QDate(2026, 10, 1) : before);
    }
}

// "Редактировать" without positions, and a double click outside the rows, do nothing; a double
// click on a row edits it.
TEST_F(MntgFrmTest, EditingNothing)
{
    chooseProvider(1);
    store->ClearMontage();
    vh::ui::ScriptedUi ui;
    store->btEdit->click();
    store->show();
    store->AddPosition({4, "ДопРабота Уборка", 0, 0, 0, 0, 0, 0, 10, 5, 1, DefaultMntgDate});
    QHeaderView *header = store->cxGrid3->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    EXPECT_TRUE(ui.forms().isEmpty());

    ui.answerModal(vh::ui::mrCancel);
    const QRect cell = store->cxGrid3->visualRect(store->PosModel->index(0, 0));
    QTest::mouseClick(store->cxGrid3->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(store->cxGrid3->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(ui.forms().size(), 1);
    store->hide();
}

// Rows without a position are marked red in the order's contents; dropping from elsewhere does nothing.
TEST_F(MntgFrmTest, MarksAndDrops)
{
    chooseProvider(1);
    MontageInputRec window;
    window.MON_GROUP = 2;
    window.NumPos = 4;
    window.WinCnt = 1;
    const MontageInputRec records[] = {window};
    store->RefreshOrderContents(records);
    const QModelIndex mark = store->InOrderModel->index(0, 0);
    EXPECT_EQ(store->ContentBackground(mark), QVariant(QColor(Qt::red)));

    store->grInOrder->selectRow(0);
    store->DropFrom(store->cxGrid2);
    EXPECT_EQ(store->PosDS.recordCount(), 1);
    store->DropFrom(store->grInOrder);
    EXPECT_EQ(store->PosDS.recordCount(), 2);
    EXPECT_FALSE(store->ContentBackground(mark).isValid());
}
