/*
 * Drives the installation price editors and their dialogs as a user would, by clicks, row
 * selections and typed values, and compares the tables afterwards. Most tests open TfrMontageV2 on
 * a TMntgDM, place the module's lists on a supplier, house type, element and operation group, and
 * then press a button that works on those rows. A modal dialog runs inside that click, so
 * ui.answerModal gets its result and the code that fills it beforehand. Message boxes are answered
 * the same way with ui.answer. The older TfrMontage, the price table dialog and the bulk price
 * dialog are tested without the module.
 */
#include "catalog/business/MntgDM.h"
#include "catalog/business/MontCostTbl.h"
#include "catalog/business/MontageAdd.h"
#include "catalog/business/MontageDialogs.h"
#include "catalog/business/MontageFrame.h"
#include "catalog/business/MontageGrids.h"
#include "catalog/business/MontageTools.h"
#include "catalog/business/MontageV2Frame.h"
#include "catalog/data/CatalogRoutines.h"
#include "platform/ui/DataSetGroupModel.h"

#include "testsupport/CatalogTest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>

namespace {

// The installation price editors on the demo: supplier 1 with house types 1 and 2; house type 1
// holds the order (element 1), a window (element 2) and the sills (element 3, extras group 1).
class MontageEditorTest : public vh::test::CatalogTest {
protected:
    // The order matters: start() provides *dm, the module is built on it and the frame on both.
    // RefreshData comes last and loads the lists into the visible frame.
    TfrMontageV2 &frame()
    {
        start();
        mntg = std::make_unique<TMntgDM>(*dm);
        mntg->DataModuleCreate();
        editor = std::make_unique<TfrMontageV2>(*dm, *mntg);
        editor->resize(900, 600);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    static void go(vh::db::DataSet &ds, int32_t id) { ASSERT_TRUE(ds.locate(QStringLiteral("ID"), id)) << id; }

    // The grid's index of a dataset row, in sorted grids too.
    static QModelIndex indexOf(const QTableView &grid, int row)
    {
        // A sorted or grouped grid shows its rows in another order than the dataset, so the
        // dataset row has to be mapped through the model; a plain grid uses the same row numbers.
        if (const auto *sorted = qobject_cast<const vh::ui::DataSetGroupModel *>(grid.model()))
            return sorted->indexOfSourceRow(row);
        return grid.model()->index(row, 0);
    }

    // Selects the rows with the given IDs and drops the earlier selection. The IDs are read by
    // valueAt, so the dataset's current row is not moved by the search, and an ID that is absent
    // is silently passed over.
    static void selectRows(QTableView &grid, const vh::db::DataSet &ds, const std::vector<int32_t> &ids)
    {
        grid.clearSelection();
        const int id = ds.fieldByName(QStringLiteral("ID")).index();
        for (int row = 0; row < ds.recordCount(); ++row)
            if (std::find(ids.begin(), ids.end(), ds.valueAt(row, id).asInt()) != ids.end())
                grid.selectionModel()->select(indexOf(grid, row),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Focuses the row of the ID in the grid, as a click does.
    static void focus(QTableView &grid, const vh::db::DataSet &ds, int32_t id)
    {
        const int field = ds.fieldByName(QStringLiteral("ID")).index();
        for (int row = 0; row < ds.recordCount(); ++row)
            if (ds.valueAt(row, field).asInt() == id) {
                // Goes through the grid's current index instead of locating in the dataset, so
                // whatever the frame does on a change of row takes place too.
                grid.setCurrentIndex(indexOf(grid, row));
                return;
            }
        FAIL() << "no row " << id;
    }

    // A drag of members is known by its format alone; the data stays empty because the rows come
    // from the selection of the source grid. The caller owns the object.
    static QMimeData *members()
    {
        auto *data = new QMimeData;
        data->setData(QLatin1String(MontageMembersMime), QByteArray());
        return data;
    }

    // Declared before the editor, so it is destroyed after it: the editor holds a reference to the
    // module.
    std::unique_ptr<TMntgDM> mntg;
    std::unique_ptr<TfrMontageV2> editor;
};

const QString NoHouseType = "Не создан или не выбран тип объекта!";

TEST_F(MontageEditorTest, HouseTypeButtonsNeedASupplierAndWriteThroughTheDialog)
{
    prepare({"delete from MON_PROVIDERS"});
    TfrMontageV2 &f = frame();
    for (QPushButton *button : {f.btAddHouseTp, f.btEditHouseTp, f.btDelHouseTp})
        button->click();
    EXPECT_TRUE(ui.forms().isEmpty()) << "no supplier, no dialog";

    prepare({"insert into MON_PROVIDERS (ID, DESCR) values (1, 'Монтажная служба')"});
    // The supplier was inserted behind the frame's back, so the lists must be read again before
    // the buttons find it.
    f.RefreshData();
    EXPECT_EQ(f.tvHouses->model()->index(0, 0).data().toString(), "Панельный дом") << "house types descend";
    // Makes the code that types into the dialog. The text is captured by value because it is used
    // later, when the click opens the dialog.
    const auto typed = [](const QString &text) {
        return [text](QObject *form) { static_cast<TfAddHouseTp *>(form)->edDescr->setText(text); };
    };
    ui.answerModal(vh::ui::mrOk, typed("Коттедж"));
    f.btAddHouseTp->click();
    // The demo's house types end at ID 3, so this finds the new one, which gets USE 1 and the
    // current supplier without the dialog asking for them.
    const QStringList added = committed("select DESCR, USE, MON_PROV_ID from MON_HOUSE_TYPE where ID > 3");
    EXPECT_EQ(added, QStringList({"Коттедж|1|1"}));

    go(mntg->Houses, 2);
    ui.answerModal(vh::ui::mrCancel, typed("что угодно"));
    f.btDelHouseTp->click();
    EXPECT_EQ(committed("select USE from MON_HOUSE_TYPE where ID = 2"), QStringList({"1"})) << "cancel keeps it";
    // Deleting shares the dialog with adding, so a name can be typed there too. OK must set USE to
    // 0 and leave the stored name alone.
    ui.answerModal(vh::ui::mrOk, typed("что угодно"));
    f.btDelHouseTp->click();
    EXPECT_EQ(committed("select DESCR, USE from MON_HOUSE_TYPE where ID = 2"), QStringList({"Панельный дом|0"}))
        << "OK hides it whatever was typed";
}

TEST_F(MontageEditorTest, AddingBelowAnEmptyLevelOnlySaysThatNothingIsChosen)
{
    // One gap for each level: supplier 2 has no house types, house type 10 has no elements, and
    // house type 11 has element 20 without operation groups.
    prepare({"insert into MON_PROVIDERS (ID, DESCR) values (2, 'Без объектов')",
             "insert into MON_PROVIDERS (ID, DESCR) values (3, 'Новая служба')",
             "insert into MON_HOUSE_TYPE (ID, DESCR, USE, MON_PROV_ID) values (10, 'Пустой', 1, 3)",
             "insert into MON_HOUSE_TYPE (ID, DESCR, USE, MON_PROV_ID) values (11, 'С элементом', 1, 3)",
             "insert into MON_GROUP_SETTED (ID, MON_GROUP_ID, MON_HOUSE_TYPE_ID, DATA_ID, DATA_ID2, USE, MON_PROV_ID) "
             "values (20, 1, 11, 1, 0, 1, 3)"});
    TfrMontageV2 &f = frame();
    struct Case {
        const char *what;
        int32_t supplier, house;
        QPushButton *TfrMontageV2::*button;
    };
    const Case cases[] = {
        {"elements of a supplier without house types", 2, 0, &TfrMontageV2::btAddMntg},
        {"operation groups of a house type without elements", 3, 10, &TfrMontageV2::btAddGroup},
        {"operations of an element without operation groups", 3, 11, &TfrMontageV2::btAddCost},
    };
    for (const Case &c : cases) {
        go(mntg->MonProv, c.supplier);
        // Supplier 2 has no house type to go to, which the 0 stands for.
        if (c.house)
            go(mntg->Houses, c.house);
        ui.answer(vh::ui::IdOk);
        (f.*c.button)->click();
        // Messages add up over the cases, so the first case expects one, the second two and the
        // third three.
        ASSERT_EQ(ui.messages().size(), &c - cases + 1) << c.what;
        EXPECT_EQ(ui.messages().back().text, NoHouseType) << c.what;
        EXPECT_EQ(ui.messages().back().icon(), vh::ui::Icon::None) << c.what;
    }
    EXPECT_TRUE(ui.forms().isEmpty());
}

TEST_F(MontageEditorTest, TheElementDialogAddsANewElementOnceAndClosesWithOk)
{
    TfrMontageV2 &f = frame();
    go(mntg->Houses, 1);
    const QString count = "select count(*) from MON_GROUP_SETTED";
    const QString before = committed(count).value(0);
    struct Case {
        const char *what;
        int unit, winType, geo; // indexes in the dialog's lists
        const char *added;      // the new element, none when it exists already
    };
    // The indexes count from 0, and -1 leaves a list without a choice, as the order needs no
    // window type or geometry. The balcony door is stored as house type 1, group 2, DATA_ID 2,
    // DATA_ID2 2 and USE 1.
    const Case cases[] = {
        {"the order exists", 0, -1, -1, nullptr},
        {"a balcony door, arched", 1, 1, 1, "1|2|2|2|1"},
        {"the same again", 1, 1, 1, nullptr},
    };
    for (const Case &c : cases) {
        ui.answerModal(vh::ui::mrOk, [&c](QObject *form) {
            auto *d = static_cast<TfMontageAdd *>(form);
            d->cbUnit->setCurrentIndex(c.unit);
            d->cbWinType->setCurrentIndex(c.winType);
            d->cbGeo->setCurrentIndex(c.geo);
            d->btOkClick();
            // An element that exists already is no error: the dialog closes with OK in each case,
            // and the row count below tells whether something was added.
            EXPECT_EQ(d->result(), QDialog::Accepted) << c.what;
        });
        f.btAddMntg->click();
        // The demo's elements end at ID 8, so a higher ID is the new one.
        if (c.added) {
            EXPECT_EQ(committed("select MON_HOUSE_TYPE_ID, MON_GROUP_ID, DATA_ID, DATA_ID2, USE from "
                                "MON_GROUP_SETTED where ID > 8"),
                      QStringList({c.added}))
                << c.what;
            EXPECT_EQ(mntg->qGetGrp.fieldByName("DATA_ID").asInteger(), 2) << "the new element is current";
        }
    }
    // Three dialogs closed with OK, but one row more.
    EXPECT_EQ(committed(count).value(0).toInt(), before.toInt() + 1);

    // Nothing chosen, or a product without its geometry: the dialog stays open.
    TfMontageAdd &d = *f.fMontageAdd;
    // The last run left the result at Accepted. Without this reset, the check for Rejected further
    // down could not show that the dialog stayed open.
    d.setResult(QDialog::Rejected);
    d.cbUnit->setCurrentIndex(-1);
    ui.answer(vh::ui::IdOk);
    d.btOkClick();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Ничего не выбрано!");
    d.cbUnit->setCurrentIndex(1);
    d.cbGeo->setCurrentIndex(-1);
    d.btOkClick();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(committed(count).value(0).toInt(), before.toInt() + 1);
}

TEST_F(MontageEditorTest, APurposeWithNetsShowsTheNetTypes)
{
    // XGNA contains the letters GNA but does not begin with them, so it must be treated as an
    // ordinary purpose with profiles.
    prepare({"insert into DOP_ELEM_PURPS (ID, DESCR, UNT) values ('GNAT', 'Сетки', '1')",
             "insert into DOP_ELEM_PURPS (ID, DESCR, UNT) values ('XGNA', 'Почти сетки', '1')"});
    TfrMontageV2 &f = frame();
    TMontageExtras &x = *f.fMontageAdd->Extras;
    struct Case {
        const char *purpose;
        bool nets;
    };
    for (const Case &c : {Case{"SHTP", false}, Case{"GNAT", true}, Case{"XGNA", false}}) {
        const int index = x.cbPurps->findData(QString::fromLatin1(c.purpose));
        ASSERT_GE(index, 0) << c.purpose;
        x.cbPurps->setCurrentIndex(index);
        // The source page switches between two grids; tvMsk with the nets may be on top for GNAT
        // alone.
        EXPECT_EQ(x.pgSource->currentWidget() == x.tvMsk, c.nets) << c.purpose;
        if (!c.nets) {
            // For the other purposes the profile list is filtered by the purpose, so its length
            // must equal the count in PROFILE, even if that is 0.
            EXPECT_EQ(QString::number(mntg->qProf.recordCount()),
                      committed(QString("select count(*) from PROFILE where PURP = '%1'").arg(c.purpose)).value(0))
                << c.purpose;
        }
    }
}

TEST_F(MontageEditorTest, MembersComeOnlyFromTheProfileAndNetGrids)
{
    TfrMontageV2 &f = frame();
    // Making extras group 1 current fills cdsInElem with its members, and the later counts are
    // relative to that number.
    go(mntg->DopGr, 1);
    TMontageExtras &x = *f.fMontageAdd->Extras;
    const int before = mntg->cdsInElem.recordCount();
    x.cbPurps->setCurrentIndex(x.cbPurps->findData(QStringLiteral("SHTP")));
    ASSERT_FALSE(mntg->qProf.isEmpty());
    selectRows(*x.tvProf, mntg->qProf, {CurrentId(mntg->qProf)});
    // The first drag carries the members format, the second plain text. Each is used several times
    // or not at all by the grids, so the test keeps ownership.
    std::unique_ptr<QMimeData> ours(members()), foreign(new QMimeData);
    foreign->setText("1");

    // A drop counts only if both the source grid and the format fit. Each of the three refusals
    // breaks one of these conditions, and none may touch the list or enable Apply.
    QTableView other;
    EXPECT_FALSE(x.DropFrom(&other, *ours)) << "another control";
    EXPECT_FALSE(x.DropFrom(x.tvMembers, *ours)) << "the member list itself";
    EXPECT_FALSE(x.DropFrom(x.tvProf, *foreign)) << "a drag of something else";
    EXPECT_EQ(mntg->cdsInElem.recordCount(), before);
    EXPECT_FALSE(f.fMontageAdd->btApply->isEnabled());

    EXPECT_TRUE(x.DropFrom(x.tvProf, *ours));
    // Net 1 comes from the other grid and is stored with TABLE_ID 2, while profiles get 1.
    selectRows(*x.tvMsk, mntg->qMsk, {1});
    EXPECT_TRUE(x.DropFrom(x.tvMsk, *ours));
    ASSERT_EQ(mntg->cdsInElem.recordCount(), before + 2);
    EXPECT_TRUE(f.fMontageAdd->btApply->isEnabled());
    f.fMontageAdd->btApply->click();
    // One member was there before, and one profile and one net were added, in that order. Saving
    // gives each the supplier 1.
    EXPECT_EQ(committed("select TABLE_ID, MON_PROV_ID from MON_DOPS where DOPS_GROUP_ID = 1 order by ID"),
              QStringList({"1|1", "1|1", "2|1"}));
    // Once saved, the list holds no open change, so Apply is disabled again.
    EXPECT_FALSE(f.fMontageAdd->btApply->isEnabled());
}

TEST_F(MontageEditorTest, TheExtrasEditorRemovesAMemberAndSavesTheRest)
{
    TfrMontageV2 &f = frame();
    go(mntg->Houses, 1);
    // The button's state is under test, so the row is chosen through the grid and not by locate.
    focus(*f.tvElems, mntg->qGetGrp, 3);
    ASSERT_TRUE(f.btEditElem->isEnabled()) << "element 3 is an extras group";
    // The dialog ends with Cancel, yet Apply has already saved inside it; the empty group found
    // afterwards shows that cancelling does not bring the member back.
    ui.answerModal(vh::ui::mrCancel, [](QObject *form) {
        auto *d = static_cast<TfMontageDopEdit *>(form);
        EXPECT_EQ(d->Extras->tvMembers->model()->rowCount(), 1);
        d->btDel->click();
        d->btDel->click(); // an empty list: nothing more to remove
        EXPECT_TRUE(d->btApply->isEnabled());
        d->btApply->click();
    });
    f.btEditElem->click();
    EXPECT_EQ(committed("select count(*) from MON_DOPS where DOPS_GROUP_ID = 1"), QStringList({"0"}));

    focus(*f.tvElems, mntg->qGetGrp, 1);
    EXPECT_FALSE(f.btEditElem->isEnabled()) << "the order names no extras group";
}

TEST_F(MontageEditorTest, DeletingAskFirstAndNameTheRow)
{
    TfrMontageV2 &f = frame();
    go(mntg->Houses, 1);
    go(mntg->qGetGrp, 2);
    // The first click is answered with No and must leave USE at 1; the second, with Yes, sets it
    // to 0.
    ui.answer(vh::ui::IdNo);
    f.btDelMntg->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].caption, "Вопрос");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::None);
    EXPECT_EQ(ui.messages()[0].text, "Вы действительно хотите удалить Окно Прямоугольник?");
    EXPECT_EQ(committed("select USE from MON_GROUP_SETTED where ID = 2"), QStringList({"1"}));
    ui.answer(vh::ui::IdYes);
    f.btDelMntg->click();
    EXPECT_EQ(committed("select USE from MON_GROUP_SETTED where ID = 2"), QStringList({"0"}));
    // lookup gives null when no row has the ID, so this shows that element 2 has left the list.
    EXPECT_EQ(mntg->qGetGrp.lookup("ID", {2}, "ID").isNull(), true) << "the list is reloaded";
}

TEST_F(MontageEditorTest, GroupsAndOperationsAreAddedOnceToTheCurrentElement)
{
    // The window of the panel house, which the demo sets in place without finishing.
    TfrMontageV2 &f = frame();
    go(mntg->Houses, 2);
    go(mntg->qGetGrp, 5);
    ASSERT_EQ(mntg->GroupsUsl.recordCount(), 1);
    // Both runs choose group 3. The second must add nothing, which leaves the old group 2 and a
    // single new group 3.
    for (int run = 0; run < 2; ++run) {
        // The chosen row is set on the module's list while the dialog is open, since the dialog
        // takes its choice from there. This runs inside the click on btAddGroup.
        ui.answerModal(vh::ui::mrOk, [this](QObject *form) {
            go(mntg->GrpUs, 3);
            static_cast<TfMontageGrpAdd *>(form)->cxButton1Click();
        });
        f.btAddGroup->click();
    }
    EXPECT_EQ(committed("select MON_OPER_TYPE_ID, MON_PROV_ID, USE from MON_OPER_TYPE_SETTED "
                        "where MON_GROUP_SETTED_ID = 5 order by ID"),
              QStringList({"2|1|1", "3|1|1"}));
    ASSERT_EQ(mntg->GroupsUsl.recordCount(), 2);
    // The same again one level down: operation 6 is chosen twice and stored once, with unit and
    // prices 0.
    for (int run = 0; run < 2; ++run) {
        ui.answerModal(vh::ui::mrOk, [this](QObject *form) {
            go(mntg->Oper, 6);
            static_cast<TfMontageOperAdd *>(form)->cxButton1Click();
        });
        f.btAddCost->click();
    }
    // The operation group that the frame left current. Operation 6 stands there alone, although
    // the old group 2 already holds operation 4, so the new group must have become current when it
    // was added.
    const int32_t setting = CurrentId(mntg->GroupsUsl);
    EXPECT_EQ(committed(QString("select OPER, UNIT, COST, COST_ZAKUP, INTABLE from MON_COSTS where MON_TYPE_ID = %1 "
                                "and USE = 1")
                            .arg(setting)),
              QStringList({"6|0|0|0|N"}));
    EXPECT_EQ(mntg->Costs.fieldByName("OPER_ID").asInteger(), 6) << "the new cost is current";
}

TEST_F(MontageEditorTest, ACostEditedInItsRowIsStoredInPlace)
{
    // The setting group of the brick house's window.
    TfrMontageV2 &f = frame();
    go(mntg->Houses, 1);
    go(mntg->qGetGrp, 2);
    go(mntg->GroupsUsl, 4);
    // The grid is a tree with one top row per service and the costs below it, so two costs of the
    // same service give one row.
    ASSERT_EQ(f.tvCosts->model()->rowCount(), 1) << "both operations are of one service";
    EXPECT_EQ(f.tvCosts->model()->index(0, 0).data().toString(), "Монтаж");
    go(mntg->Costs, 6);
    // Posting the edited row must update cost 6 itself. Its purchase price 80 was not touched and
    // stays, as does cost 5 beside it.
    mntg->Costs.edit();
    mntg->Costs.fieldByName("COST").setValue(vh::Currency::fromDouble(150.25));
    mntg->Costs.fieldByName("UNIT").setAsInteger(1);
    mntg->Costs.fieldByName("HAND").setAsInteger(1);
    mntg->Costs.post();
    // The price is read as whole hundredths, 150.25 as 15025, so the decimal separator plays no
    // part.
    EXPECT_EQ(committed("select ID, UNIT, cast(COST * 100 as integer), COST_ZAKUP, HAND from MON_COSTS "
                        "where MON_TYPE_ID = 4 order by ID"),
              QStringList({"5|3|0|0|0", "6|1|15025|80|1"}));
}

TEST_F(MontageEditorTest, NewGroupsOperationsAndExtrasGroupsBelongToTheCurrentSupplier)
{
    prepare({"insert into MON_PROVIDERS (ID, DESCR) values (2, 'Вторая служба')"});
    frame();
    // Supplier 2 is new and owns nothing yet, so one appended row per list is also the whole list.
    go(mntg->MonProv, 2);
    struct Case {
        vh::db::QueryDataSet *ds;
        // The column with the in-use flag differs by table: USE_OPER for operations, USE for the
        // two others.
        const char *table, *live;
    };
    const Case cases[] = {
        {&mntg->GrpUs, "MON_OPER_TYPE", "USE"},
        {&mntg->Oper, "MON_OPER", "USE_OPER"},
        {&mntg->DopGr, "MON_DOPS_GROUPS", "USE"},
    };
    for (const Case &c : cases) {
        c.ds->append();
        // Only the name is set here. The supplier 2 and the in-use flag 1 read back below are
        // filled in by the dataset on posting.
        c.ds->fieldByName("DESCR").setAsString("Новая");
        c.ds->post();
        EXPECT_EQ(committed(QString("select MON_PROV_ID, %1 from %2 where DESCR = 'Новая'").arg(c.live, c.table)),
                  QStringList({"2|1"}))
            << c.table;
        // The list is limited to the current supplier, so the rows of supplier 1 must not show up
        // in it.
        EXPECT_EQ(c.ds->recordCount(), 1) << c.table;
    }
    // A second post stamps again: the guards were left clear.
    mntg->GrpUs.edit();
    mntg->GrpUs.fieldByName("DESCR").setAsString("Переименована");
    mntg->GrpUs.post();
    EXPECT_EQ(committed("select MON_PROV_ID, USE from MON_OPER_TYPE where DESCR = 'Переименована'"),
              QStringList({"2|1"}));
}

TEST_F(MontageEditorTest, ACostWithoutBandsOpensAnEmptyTableWhoseRowsAreItsOwn)
{
    start();
    TMontCostTbl d(*dm);
    d.SetCostId(4);
    // Loads the bands of the cost set just before, so SetCostId has to come first.
    d.FormShow();
    EXPECT_TRUE(d.CostTbl.isEmpty());
    d.CostTbl.append();
    // The new row names no cost; the COST_ID 4 found below is supplied by the dialog.
    d.CostTbl.fieldByName("P1").setAsFloat(0);
    d.CostTbl.fieldByName("P2").setAsFloat(5);
    d.CostTbl.fieldByName("COSTS").setValue(vh::Currency::fromDouble(700));
    d.CostTbl.fieldByName("UNIT").setAsInteger(4);
    d.CostTbl.post();
    // Ends the write transaction if the post left it open, because committed() is to see the
    // stored row.
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select COST_ID, P1, P2, COSTS, UNIT from MON_COST_TBL where COST_ID <> 5"),
              QStringList({"4|0|5|700|4"}));
    EXPECT_EQ(committed("select count(*) from MON_COST_TBL where COST_ID = 5"), QStringList({"3"}));

    // The same dialog is used again for another cost: it must show the three bands of cost 5 and
    // not the one just added to cost 4.
    d.SetCostId(5);
    d.FormShow();
    EXPECT_EQ(d.CostTbl.recordCount(), 3);
}

TEST_F(MontageEditorTest, TheFirstEditorPricesCombinationsAndDeletesACostWithItsOperation)
{
    start();
    TfrMontage f(*dm);
    f.RefreshData();
    // This editor prices a combination of house type, window type, geometry and operation group,
    // so all four lists are placed before Costs is looked at.
    go(f.Houses, 1);
    go(f.WinTypes, 2);
    go(f.Geo, 1);
    go(f.Groups, 3);
    ASSERT_TRUE(f.Costs.isEmpty());
    // The operation is typed as text, not picked. Posting creates a row in MON_OPER for it as well
    // as the cost that refers to it.
    f.Costs.append();
    f.Costs.fieldByName("OPER_DESCR").setAsString("Утепление порога");
    f.Costs.fieldByName("USLUG_ID").setAsInteger(3);
    f.Costs.fieldByName("UNIT").setAsInteger(1);
    f.Costs.fieldByName("COST").setValue(vh::Currency::fromDouble(90));
    f.Costs.post();
    dm->TrW.commitIfActive();
    // Costs of this editor name no element, so GROUP_SETTED_ID being null separates them from the
    // supplier's 13 costs. The first four values are the combination chosen above.
    const QStringList cost = committed(
        "select C.HOUSE_TP, C.WIN_TP, C.GEO_TP, C.MON_TYPE_ID, C.UNIT, C.COST, O.DESCR, O.USLUG_ID from MON_COSTS C "
        "join MON_OPER O on O.ID = C.OPER where C.GROUP_SETTED_ID is null");
    EXPECT_EQ(cost, QStringList({"1|2|1|3|1|90|Утепление порога|3"}));
    ASSERT_EQ(f.Costs.recordCount(), 1);
    // Kept for the end of the test, where the operation itself must be gone; after the delete it
    // can no longer be read from the row.
    const int32_t oper = f.Costs.fieldByName("OPER_ID").asInteger();
    ASSERT_NE(oper, 0) << "the row is read back with its operation";

    // Changing the row stores it in place; another combination shows other costs.
    f.Costs.edit();
    f.Costs.fieldByName("COST").setValue(vh::Currency::fromDouble(95));
    f.Costs.post();
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select COST from MON_COSTS where GROUP_SETTED_ID is null"), QStringList({"95"}));
    // With geometry 2 the combination has no cost; going back to 1 brings the row back, so it was
    // filtered and not lost.
    go(f.Geo, 2);
    EXPECT_TRUE(f.Costs.isEmpty());
    go(f.Geo, 1);
    ASSERT_EQ(f.Costs.recordCount(), 1);

    // Removes the cost together with its operation, unlike the element deletes of the module,
    // which only set USE to 0.
    f.Costs.deleteRecord();
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed(QString("select count(*) from MON_OPER where ID = %1").arg(oper)), QStringList({"0"}));
    EXPECT_EQ(committed("select count(*) from MON_COSTS where GROUP_SETTED_ID is null"), QStringList({"0"}));
    EXPECT_EQ(committed("select count(*) from MON_COSTS"), QStringList({"13"})) << "the supplier's costs stay";
}

TEST_F(MontageEditorTest, PriceDialogBoxesEnableTheirGroupsAndExcludeTheirPartners)
{
    TfMontageSetCosts d;
    // Describes the dialog in one string: X or - for the boxes direct, single, table and
    // recalculate, then E or d for the purchase field, the table and the purchase factor, then the
    // mode number.
    const auto state = [&d] {
        QString s;
        for (QWidget *w : std::initializer_list<QWidget *>{d.cbDirect, d.cbSingle, d.cbTable, d.cbRecalc})
            s += static_cast<QCheckBox *>(w)->isChecked() ? 'X' : '-';
        s += ' ';
        for (QWidget *w : std::initializer_list<QWidget *>{d.edZakup, d.tvTable, d.edZakupK})
            s += w->isEnabled() ? 'E' : 'd';
        return s + QString::number(d.Mode());
    };
    // At the start direct and single are checked, the purchase field is enabled and the mode is 0.
    EXPECT_EQ(state(), "XX-- Edd0");
    struct Step {
        QCheckBox *TfMontageSetCosts::*box;
        const char *after;
    };
    // Each step goes on from the state of the one before. Recalculation unchecks direct and
    // disables the table but leaves its box checked, so checking direct again returns to the
    // table, mode 1, and not to the single price.
    const Step steps[] = {
        {&TfMontageSetCosts::cbTable, "X-X- dEd1"},
        {&TfMontageSetCosts::cbRecalc, "--XX ddE2"},
        {&TfMontageSetCosts::cbDirect, "X-X- dEd1"},
        {&TfMontageSetCosts::cbSingle, "XX-- Edd0"},
    };
    for (const Step &s : steps) {
        (d.*s.box)->click();
        EXPECT_EQ(state(), s.after) << (d.*s.box)->text().toStdString();
    }
}

TEST_F(MontageEditorTest, ATemplateReplacesTheOperationsOfTheSelectedElements)
{
    TfrMontageV2 &f = frame();
    go(mntg->Houses, 2);
    selectRows(*f.tvElems, mntg->qGetGrp, {5});
    ui.answerModal(vh::ui::mrOk, [this](QObject *form) {
        auto *d = static_cast<TfMontageSelTmp *>(form);
        EXPECT_EQ(d->Mode(), TTemplateMode::Prices) << "prices are preselected";
        // Element 2 is chosen as the template by making it current in the list behind the dialog.
        go(mntg->qSelTmp, 2);
        // Leaves the preselected price mode for the option that replaces all operations, as the
        // result below shows.
        d->rgOptions->button(1)->click();
    });
    f.N1Click();
    // Units and table flags come from the template, prices start at 0. The 1400/1000 that element
    // 5 had for operation 4 no longer appears among its live costs.
    EXPECT_EQ(committed("select OPER, UNIT, COST, COST_ZAKUP, INTABLE from MON_COSTS where GROUP_SETTED_ID = 5 "
                        "and USE = 1 order by OPER"),
              QStringList({"3|4|0|0|N", "4|3|0|0|Y", "5|2|0|0|N", "6|4|0|0|N"}))
        << "every operation of element 2, its own price of operation 4 gone";
    EXPECT_EQ(committed("select count(*) from MON_COSTS where GROUP_SETTED_ID = 2 and USE = 1"), QStringList({"4"}))
        << "the template stays";
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MontageEditorTest, BulkPricesChangeOnlyTheSelectedCosts)
{
    TfrMontageV2 &f = frame();
    f.pcMain->setCurrentWidget(f.tsAll);
    // Two costs that are not neighbours are selected, and cost 2 between them serves as the
    // control.
    selectRows(*f.tvAll, mntg->AllList, {1, 6});
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *d = static_cast<TfMontageSetCosts *>(form);
        d->cbRecalc->click();
        // Sets just the sale factor and the purchase addition; the purchase factor 1 and the sale
        // addition 0 remain. FloatToLocalText2 writes the number as the field expects it in the
        // local format.
        d->edProdK->setText(FloatToLocalText2(2));
        d->edZakupB->setText(FloatToLocalText2(0.5));
    });
    f.N2Click();
    // Cost 1 goes from 500/350 to 500 * 2 = 1000 and 350 + 0.5 = 350.5, read here as 3505. Cost 6
    // goes from 120/80 to 240 and 80.5, and cost 2 keeps 300/200.
    EXPECT_EQ(committed("select ID, COST, cast(COST_ZAKUP * 10 as integer) from MON_COSTS where ID in (1, 2, 6) "
                        "order by ID"),
              QStringList({"1|1000|3505", "2|300|2000", "6|240|805"}));
    EXPECT_TRUE(ui.messages().isEmpty()) << "nothing failed";
}

} // namespace
