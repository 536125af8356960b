/*
 * Checks the TfrDayClose frame, which lists day-close settings by group or by workshop, and the
 * dialogs that add and edit them. frame() starts the catalog and loads the views. A test then
 * queues a handler in ui that fills in the next dialog and presses its "OK", triggers the dialog
 * by a button or double click, and compares the committed row. One test goes further and asks the
 * capacity check whether a day is open, before and after the maximum is raised through the dialog.
 */
#include "catalog/business/DayClose.h"

#include "catalog/data/CatalogRoutines.h"
#include "libs/capacitygate/ConnectParams.h"
#include "libs/capacitygate/DateCheck.h"
#include "platform/text/Numbers.h"
#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

namespace {

using vh::db::Value;

const QString Setting = "select MATERIAL, AUTO_CLOSE, ENABLE_AUTO_CLOSE, MAX_VALUE, HNDL_CLOSE, ENABLE_HNDL_CLOSE, "
                        "INTERFACE_SHOW, ENABLE_INTERFACE_SHOW, INSERT_PARAM, ENABLE_INSERT_PARAM, "
                        "cast(AVERAGE_VALUE * 100 as integer), ENABLE_AVERAGE, BY_WSHOP, ENABLE_BY_WSHOP "
                        "from DAY_CLOSE_PARAMS_SETTING where ";

// The demo's settings: 1 and 2 without material (group "Отгрузка"), 3 to 8 of PVC or wood; the
// workshop setting 1 of "Цех ПВХ".
class DayCloseTest : public vh::test::CatalogTest {
protected:
    TfrDayClose &frame()
    {
        start();
        editor = std::make_unique<TfrDayClose>(*dm);
        editor->resize(700, 600);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    // Answers the next dialog: fill, then "OK" as the user presses it.
    template <class Dialog>
    void pressOk(std::function<void(Dialog &)> fill = {})
    {
        // The handler runs only when the dialog opens, after pressOk has returned, so fill is
        // captured by value. The cast is unchecked: Dialog must be the type of the form that
        // really opens next.
        ui.answerModal(vh::ui::mrOk, [fill](QObject *form) {
            auto &d = *static_cast<Dialog *>(form);
            if (fill)
                fill(d);
            // Clicking the real button, and not just returning mrOk, makes the dialog run its own
            // checks and take over the fields.
            for (QPushButton *b : d.template findChildren<QPushButton *>())
                if (b->text() == "OK")
                    b->click();
        });
    }

    std::unique_ptr<TfrDayClose> editor;
};

TEST_F(DayCloseTest, ViewsListTheSettingsByGroupAndWorkshopWithoutMaterialFirst)
{
    // Setting 20 is the only one of "Производство" without a material and must come first there.
    // Its null and the blank that settings 1 and 2 hold are both shown as "нет".
    prepare({"insert into DAY_CLOSE_PARAMS_SETTING (ID, PAR_ID, MATERIAL, AUTO_CLOSE) values (20, 4, null, 1)"});
    TfrDayClose &f = frame();
    // Lists a group's settings as "name/material". An unknown group gives an empty list, and
    // value(0) then an empty text, so the comparison fails without an index out of range.
    auto children = [](QTreeView &view, const QString &group) {
        QStringList rows;
        QAbstractItemModel *m = view.model();
        for (int g = 0; g < m->rowCount(); ++g)
            if (m->index(g, 0).data().toString() == group)
                for (int r = 0; r < m->rowCount(m->index(g, 0)); ++r)
                    rows << m->index(r, 0, m->index(g, 0)).data().toString() + "/" +
                                m->index(r, 1, m->index(g, 0)).data().toString();
        return rows;
    };
    EXPECT_FALSE(f.tvPar->isHidden());
    EXPECT_TRUE(f.tvParW->isHidden());
    EXPECT_EQ(children(*f.tvPar, "Производство").value(0), "Нестандартные окна/нет");
    EXPECT_EQ(children(*f.tvPar, "Производство").value(1), "Стандартные окна/ПВХ");
    EXPECT_EQ(children(*f.tvPar, "Отгрузка"), QStringList({"Заказы на отгрузку/нет", "Окна на отгрузку/нет"}));

    f.btWorkshop->click();
    EXPECT_TRUE(f.tvPar->isHidden());
    EXPECT_FALSE(f.tvParW->isHidden());
    const QModelIndex shop = f.tvParW->model()->index(0, 0);
    EXPECT_EQ(shop.data().toString(), "Цех ПВХ");
    EXPECT_EQ(f.tvParW->model()->index(0, 0, shop).data().toString(), "Производство");
    EXPECT_TRUE(f.tvParW->isExpanded(shop));
}

TEST_F(DayCloseTest, AnOrdinaryEditChangesOnlyWhatTheFlagsPermit)
{
    prepare(
        {"update DAY_CLOSE_PARAMS_SETTING set ENABLE_AUTO_CLOSE = 0, ENABLE_HNDL_CLOSE = 0, "
         "ENABLE_INTERFACE_SHOW = 0, ENABLE_INSERT_PARAM = 0, ENABLE_AVERAGE = 0, ENABLE_BY_WSHOP = 0 where ID = 3",
         "update DAY_CLOSE_PARAMS_SETTING set ENABLE_AUTO_CLOSE = 1, ENABLE_HNDL_CLOSE = 0, ENABLE_INTERFACE_SHOW = 0, "
         "ENABLE_INSERT_PARAM = 0, ENABLE_AVERAGE = 0, ENABLE_BY_WSHOP = 0 where ID = 4"});
    TfrDayClose &f = frame();
    const QStringList before3 = committed(Setting + "ID = 3"), before4 = committed(Setting + "ID = 4");

    QStringList enabled;
    bool texts = false;
    int result = -1;
    // The handler captures by reference and runs inside the double click below, so enabled, texts
    // and result are filled when that call returns.
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto &d = *static_cast<TfmDayParam *>(form);
        for (QWidget *w :
             std::initializer_list<QWidget *>{d.chAutoClose, d.edMaxValue, d.chHndlClose, d.chInterfaceShow,
                                              d.chInsertParam, d.edAverage, d.chByWShop})
            if (w->isEnabled())
                enabled << w->objectName();
        texts = d.lbParam->text() == "Стандартные окна" && d.lbMaterial->text() == "ПВХ" && d.cbParam->isHidden() &&
                d.enAutoClose->isHidden();
        d.chHndlClose->setChecked(false);
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == "OK")
                b->click();
        result = d.result();
    });
    vh::test::doubleClickIndex(*f.tvPar, vh::test::recordIndex(*f.tvPar, f.qrPar, 3));
    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(",").toStdString();
    EXPECT_TRUE(texts);
    EXPECT_EQ(result, QDialog::Rejected) << "nothing could change: OK closes as Отмена";
    EXPECT_EQ(committed(Setting + "ID = 3"), before3);

    pressOk<TfmDayParam>([](TfmDayParam &d) {
        d.edMaxValue->setText("55");
        d.chHndlClose->setChecked(false); // disabled: kept as it was
        d.chByWShop->setChecked(true);
    });
    f.btEdit->setFocus();
    // The button edits the dataset's current record, so the setting is chosen by locate and no
    // click in the tree is needed.
    ASSERT_TRUE(f.qrPar.locate("ID", Value(4)));
    f.btEdit->click();
    QStringList expected = before4.value(0).split('|');
    // With only ENABLE_AUTO_CLOSE set, the maximum may change and nothing else. The box for
    // BY_WSHOP was ticked as well, but it is disabled, so its column keeps the old value.
    expected[3] = "55";
    EXPECT_EQ(committed(Setting + "ID = 4").value(0), expected.join('|'));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(DayCloseTest, AddingAsksForTheParameterAndInTheWorkshopViewForTheWorkshop)
{
    TfrDayClose &f = frame();
    pressOk<TfmDayParam>([&](TfmDayParam &d) {
        EXPECT_FALSE(d.cbParam->isHidden());
        EXPECT_FALSE(d.chAutoClose->isEnabled()) << "an all-zero record";
        d.enAutoClose->setChecked(true);
        EXPECT_TRUE(d.chAutoClose->isEnabled()) << "the enable box acts at once";
        // Switched off again, because the new row is expected to hold only zeros.
        d.enAutoClose->setChecked(false);
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == "OK")
                b->click(); // no parameter: the dialog stays
        // The press without a parameter has shown its message and left the dialog open. Parameter
        // 6 is chosen next, and pressOk then presses "OK" a second time, which goes through.
        EXPECT_EQ(d.result(), 0);
        d.cbParam->setCurrentIndex(d.cbParam->findData(6));
    });
    ui.answer(vh::ui::IdOk);
    f.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Не выбран параметр закрытия.");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    // The demo's own settings end at ID 8, so this condition finds only the new row.
    EXPECT_EQ(committed(Setting + "ID > 10"), QStringList({" |0|0|0|0|0|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(committed("select PAR_ID from DAY_CLOSE_PARAMS_SETTING where ID > 10"), QStringList({"6"}));
    EXPECT_TRUE(
        vh::test::recordIndex(*f.tvPar, f.qrPar,
                              committed("select ID from DAY_CLOSE_PARAMS_SETTING where ID > 10").value(0).toInt())
            .isValid())
        << "the frame is refreshed";

    f.btWorkshop->click();
    // The same course with the workshop missing: the first "OK" has a parameter but no workshop
    // and is refused, the one from pressOk finds both. In the row written, the third material is
    // stored as "W" and the untouched fields as 0.
    pressOk<TfmDayParamW>([](TfmDayParamW &d) {
        d.cbParam->setCurrentIndex(d.cbParam->findData(5));
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == "OK")
                b->click();
        d.cbWShop->setCurrentIndex(d.cbWShop->findData(2));
        d.cbMaterial->setCurrentIndex(2);
        d.enHndlClose->setChecked(true);
        d.chHndlClose->setChecked(true);
    });
    ui.answer(vh::ui::IdOk);
    f.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, "Не выбран цех.");
    EXPECT_EQ(committed("select PAR_ID, MATERIAL, WSHOP_ID, AUTO_CLOSE, MAX_VALUE, HNDL_CLOSE, ENABLE_HNDL_CLOSE "
                        "from DAY_CLOSE_PARAM_WSHOP where ID > 1"),
              QStringList({"5|W|2|0|0|1|1"}));
}

TEST_F(DayCloseTest, TheAverageIsShownLocallyAndReadWithAPointAlways)
{
    prepare({"update DAY_CLOSE_PARAMS_SETTING set AVERAGE_VALUE = 2.5, ENABLE_AVERAGE = 1 where ID = 5"});
    TfrDayClose &f = frame();
    struct Case {
        QChar separator;
        const char *typed;
        const char *shown;
        const char *stored; // hundredths
    };
    // The cases form a chain on setting 5: each shows what the one before stored, from the
    // prepared 2.5 as "2,50" to 500 hundredths as "5.00". With a comma as separator both "3.75"
    // and "4,25" are read in full; with a point, "5,5" stops at the comma and gives 5.
    const Case cases[] = {
        {',', "3.75", "2,50", "375"},
        {',', "4,25", "3,75", "425"},
        {'.', "5,5", "4.25", "500"}, // the comma ends the number
        {'.', "6.5", "5.00", "650"},
    };
    // The separator is state shared with other tests, so the old one is put back at the end.
    const QChar kept = vh::text::decimalSeparator();
    for (const Case &c : cases) {
        vh::text::setDecimalSeparator(c.separator);
        QString shown;
        pressOk<TfmDayParam>([&](TfmDayParam &d) {
            shown = d.edAverage->text();
            d.edAverage->setText(c.typed);
        });
        ASSERT_TRUE(f.qrPar.locate("ID", Value(5)));
        f.btEdit->click();
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(committed("select cast(AVERAGE_VALUE * 100 as integer) from DAY_CLOSE_PARAMS_SETTING where ID = 5"),
                  QStringList({c.stored}))
            << c.typed;
    }
    vh::text::setDecimalSeparator(kept);
}

TEST_F(DayCloseTest, AFullEditSetsEverythingAndTheDayCheckReadsTheMaximum)
{
    const QDate day(2030, 1, 10);
    prepare({QString("insert into DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) "
                     "values (900, '%1', 1, 1, ' ', 39, 0)")
                 .arg(day.toString(Qt::ISODate))});
    TfrDayClose &f = frame();
    // The order row keeps only a pointer to these bytes, so name must live as long as the row is
    // used.
    QByteArray name("ord_all");
    TOrdDescrRow row{name.data(), 0, 0, 0, 5};
    TOrdDescr order{OrdDescrHeaderSize, OrdDescrRowSize, &row, 1};
    const std::int32_t group = 1;
    const char material = 'P';
    // Connects and disconnects on each call, so the second call cannot answer from a connection
    // opened before the edit.
    auto open = [&] {
        vh::capacitygate::SetDataBaseConnect(database,
                                             vh::capacitygate::JoinConnectParams(vh::test::testConnectionParams()));
        // The day is passed as a number of days since 30.12.1899; 10.01.2030 is 47493.
        const bool result = vh::capacitygate::DateIsOpen({static_cast<double>(QDate(1899, 12, 30).daysTo(day)), &order,
                                                          &group, 1, 0, &material, 1, true})
                                .open;
        vh::capacitygate::DisConnect();
        return result;
    };
    // The day already carries 39 and the order adds 5. That makes 44, above the maximum of 40, but
    // below the 77 set next, which is why the same question is answered with yes at the end.
    EXPECT_FALSE(open()) << "39 and 5 pass the maximum 40";

    pressOk<TfmDayParam>([](TfmDayParam &d) {
        EXPECT_FALSE(d.enAutoClose->isHidden());
        EXPECT_EQ(d.cbParam->currentData().toInt(), 1);
        d.edMaxValue->setText("77");
        d.enByWShop->setChecked(true);
        d.chByWShop->setChecked(true);
    });
    ASSERT_TRUE(f.qrPar.locate("ID", Value(1)));
    f.btFullEdit->click();
    EXPECT_EQ(committed(Setting + "ID = 1"), QStringList({" |1|1|77|1|1|1|1|0|0|100|0|1|1"}));
    EXPECT_TRUE(open());
}

TEST_F(DayCloseTest, DeletingAsksFirstAndGroupRowsOpenNothing)
{
    TfrDayClose &f = frame();
    vh::test::doubleClickIndex(*f.tvPar, f.tvPar->model()->index(0, 0)); // a modal run without an answer fails the test
    ASSERT_TRUE(f.qrPar.locate("ID", Value(2)));
    // After a no the setting is still current, so the second click asks about the same one and the
    // yes deletes it. Two messages in all show that both clicks asked.
    ui.answer(vh::ui::IdNo);
    f.btDel->click();
    ui.answer(vh::ui::IdYes);
    f.btDel->click();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "Вы действительно хотите удалить параметр?");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Question);
    EXPECT_EQ(committed("select ID from DAY_CLOSE_PARAMS_SETTING where ID < 3 order by ID"), QStringList({"1"}));

    f.btWorkshop->click();
    ui.answer(vh::ui::IdYes);
    // In the workshop view the same button deletes from the workshop's table, whose only row is
    // setting 1, so none remains.
    f.btDel->click();
    EXPECT_EQ(committed("select count(*) from DAY_CLOSE_PARAM_WSHOP").value(0), "0");
    EXPECT_TRUE(ui.forms().isEmpty());
}

} // namespace
