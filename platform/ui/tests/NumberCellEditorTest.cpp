#include "platform/ui/NumberCellEditor.h"

#include <QAbstractItemDelegate>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using vh::ui::NumberCellEditor;

// A fractional cell of a grid edited as the user does: the editor opens on the whole stored value
// in the program's notation, and what is typed is stored as a number whichever decimal point it
// uses; what is no number stores the value the cell had.
TEST(NumberCellEditor, ShowsTheWholeValueAndTakesEitherDecimalPoint)
{
    vh::ui::installNumberCellEditors();
    const struct {
        double stored;
        const char *shown;
        const char *typed; // nullptr: the editor is closed as it opened
        double expected;
    } cases[] = {
        {1.5, "1,5", "1,6", 1.6},      {1.5, "1,5", "1.6", 1.6},       {1.2345, "1,2345", nullptr, 1.2345},
        {0.125, "0,125", "-2,75", -2.75}, {1.5, "1,5", "abc", 1.5},     {1.5, "1,5", "", 1.5},
    };
    for (const auto &c : cases) {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), c.stored, Qt::EditRole);
        QTableView view;
        view.setModel(&model);
        const QModelIndex cell = model.index(0, 0);
        view.edit(cell);
        auto *editor = view.findChild<NumberCellEditor *>();
        ASSERT_TRUE(editor) << c.shown;
        EXPECT_EQ(editor->text().toStdString(), c.shown);
        if (c.typed)
            editor->setText(QString::fromUtf8(c.typed));
        view.itemDelegate()->setModelData(editor, &model, cell);
        EXPECT_DOUBLE_EQ(model.data(cell, Qt::EditRole).toDouble(), c.expected) << c.shown << " typed " << c.typed;
    }
}

// Whole numbers and texts keep Qt's own editors.
TEST(NumberCellEditor, OtherCellsKeepQtsEditors)
{
    vh::ui::installNumberCellEditors();
    for (const QVariant &value : {QVariant(7), QVariant(QStringLiteral("текст"))}) {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), value, Qt::EditRole);
        QTableView view;
        view.setModel(&model);
        view.edit(model.index(0, 0));
        EXPECT_FALSE(view.findChild<NumberCellEditor *>()) << value.toString().toStdString();
    }
}
