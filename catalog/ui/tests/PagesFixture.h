#pragma once
#include "catalog/ui/tests/MainFormFixture.h"

#include <QAbstractItemView>

// The main window on one of its own pages for the profile system 90 of the test (made beside the
// demo data with the colours 901 "Белый 90", 902 "Дуб 90" and 903 "Орех 90").
class PagesTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        prepare({"insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL) values (90, 'Тест', 'Система 90', 'P')",
                 "insert into COLORS (ID, DESCR, SIDES) values (901, 'Белый 90', 0)",
                 "insert into COLORS (ID, DESCR, SIDES) values (902, 'Дуб 90', 2)",
                 "insert into COLORS (ID, DESCR, SIDES) values (903, 'Орех 90', 2)"});
    }

    // Starts the window with these dialogs and hooks and opens the page of the navigation item
    // for the system 90.
    TForm1 &openPage(const QString &navItem, TCatalogDialogs dialogs = {}, TDMHooks hooks = {})
    {
        TForm1 &f = start("MANAGER", {}, std::move(dialogs), {}, std::move(hooks));
        EXPECT_TRUE(dm->ProfSys.locate("ID", vh::db::Value(90)));
        f.ClickNavItem(navItem);
        return f;
    }

    // Focuses and selects the record of the dataset row in a grid view.
    static void focusRow(QAbstractItemView *view, const QModelIndex &index)
    {
        ASSERT_TRUE(index.isValid());
        view->setCurrentIndex(index);
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Every message box is expected and answered.
    vh::ui::ScriptedUi ui;
};
