/*
 * Drives five small order dialogs through their own widgets and checks what they show, refuse and
 * hand back. Clicks and synthetic key presses go in; results are read from public fields, the
 * dialog result or the caller's list. Message boxes are caught by a ScriptedUi, so a test sets the
 * answer before the step that raises the box and reads the recorded text afterwards. The parameter
 * tests share a fixture whose list the form edits in place, which is why they inspect that list by
 * index after typing.
 */
#include "designer/orders/forms/CngNumFrm.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/orders/forms/CommOrdInfoFrm.h"
#include "designer/orders/forms/SetDopWrkCosts.h"
#include "designer/orders/forms/SetOrdPrmFrm.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Delivers the key straight to the target through sendEvent, so the result does not depend on
// which widget has the focus. The event is handled before the call returns and carries no text,
// only the key code.
void press(QWidget *target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(CntWinFrm, OffersTheMissingPositionNumbersAndTheNextOne)
{
    struct Case {
        QStringList captions;
        int32_t positions;
        QStringList offered;
    };
    // The number after the gaps follows the highest caption, not the position count: in the last
    // case 6 positions still give 4, one above 3. That case also shows that a duplicate, a 0 and a
    // caption that is no number neither fill a gap nor add an offer.
    const Case cases[] = {
        {{"1", "2", "4"}, 4, {"3", "5"}},
        {{"2", "3"}, 3, {"1", "4"}},
        {{"1", "2", "3"}, 3, {"4"}},
        {{}, 0, {"1"}},
        {{"3", "3", "0", "x", "1"}, 6, {"2", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.captions.join(',').toStdString());
        TCntWinFrm form(c.captions, c.positions, false);
        EXPECT_EQ(comboItems(form.ComboBox1), c.offered);
        EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    }
}

TEST(CntWinFrm, TheKeypadEntersTheCount)
{
    vh::ui::ScriptedUi ui;
    TCntWinFrm form({"1", "2", "4"}, 4, false);
    form.show();
    EXPECT_EQ(form.size(), QSize(159, 191));
    EXPECT_FALSE(form.Button14->isVisible());
    // Digits is indexed by digit minus one, with 0 at the end: index 4 is "5", index 8 is "9" and
    // index 9 is "0".
    QPushButton *zero = form.Digits[9];
    QPushButton *five = form.Digits[4];
    EXPECT_EQ(zero->text(), "0");
    EXPECT_EQ(five->text(), "5");

    zero->click();
    EXPECT_EQ(form.Edit1->text(), "0");
    five->click();
    EXPECT_EQ(form.Edit1->text(), "5") << "a digit replaces the 0";
    form.Button12->click();
    EXPECT_EQ(form.Edit1->text(), "0") << "\"<-\" on one digit";
    EXPECT_FALSE(form.Button12->hasFocus());

    // The answer has to be in place before the click, because the refusal message is raised inside
    // it.
    ui.answer(vh::ui::IdOk);
    form.Button11->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text.toStdString(), "Количество окон не может быть равным 0!");
    EXPECT_TRUE(form.isVisible()) << "the dialog stays";
    // 0 is also QDialog::Rejected, so this line alone would not tell a refusal from a closed
    // dialog; the visibility check above does.
    EXPECT_EQ(form.result(), 0);

    // The keys do what the buttons do.
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_7, Qt::Key_Backspace})
        press(&form, key);
    EXPECT_EQ(form.Edit1->text(), "12");
    // Index 1 of the offers 3 and 5 is position 5. The count has gone from 0 through 1, 12 and 127
    // back to 12 by now.
    form.ComboBox1->setCurrentIndex(1);
    press(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), vh::ui::mrOk);
    EXPECT_EQ(form.WinCount, 12);
    EXPECT_EQ(form.PosNumber, 5);
}

TEST(CntWinFrm, ACountBeyondTheIntegerRangeIsRefused)
{
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    TCntWinFrm form({"1"}, 1, false);
    form.show();
    // Eleven nines make 99999999999, far above the 32-bit maximum of 2147483647. The edit takes
    // them without complaint, and the check comes only with the confirming button, which leaves
    // WinCount at 0.
    for (int i = 0; i < 11; ++i)
        form.Digits[8]->click(); // "9"
    form.Button11->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text.toStdString(), "\"99999999999\" - недопустимое количество окон.");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.WinCount, 0);
}

TEST(CntWinFrm, PositionOnlyHandsOverOne)
{
    vh::ui::ScriptedUi ui;
    TCntWinFrm form({"2"}, 2, true);
    form.show();
    EXPECT_EQ(form.size(), QSize(242, 28));
    EXPECT_TRUE(form.Button14->isVisible());
    EXPECT_FALSE(form.Edit1->isVisible());
    EXPECT_FALSE(form.Digits[0]->isVisible());
    // In this mode digit keys are ignored too, not just hidden buttons, so Edit1 keeps its 0. The
    // handover still gives a count of 1 with no zero-count message, and position 1 because the
    // first offer is preselected.
    press(&form, Qt::Key_5);
    EXPECT_EQ(form.Edit1->text(), "0") << "no count to type";
    form.Button14->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(form.result(), vh::ui::mrOk);
    EXPECT_EQ(form.WinCount, 1);
    EXPECT_EQ(form.PosNumber, 1);
}

// Builds one list entry. An empty name makes it a heading, which counts as entered with value 0; a
// parameter counts as entered only when val is given, so an entered 0 stays distinct from no
// value. The name must not be null, since its first character is read.
TStageParam Entry(int32_t group, char material, const char *descr, const char *name = "",
                  std::optional<int32_t> val = std::nullopt)
{
    const bool heading = !*name;
    return {group,           material,        QString::fromUtf8(descr), QString::fromUtf8(name),
            heading ? 0 : 1, heading ? 0 : 1, val.value_or(0),          heading || val.has_value()};
}

// Reduces the list to value and entered mark, the two things an edit changes, so that a whole list
// can be compared before and after.
std::vector<std::pair<int32_t, bool>> Values(const std::vector<TStageParam> &list)
{
    std::vector<std::pair<int32_t, bool>> values;
    for (const TStageParam &p : list)
        values.emplace_back(p.Val, p.Entered);
    return values;
}

class SetOrdPrmFrmTest : public ::testing::Test {
protected:
    // The tests address these entries by index, so inserting or reordering one means updating the
    // indexes and row paths below. The character '0' marks a group heading, while the number 0
    // stands for no material. Declared before the form, the list is also destroyed after it.
    std::vector<TStageParam> list = {
        Entry(1, '0', "Отгрузка"),
        Entry(1, 0, "Окна на отгрузку", "win_all", 3),
        Entry(2, '0', "Производство"),
        Entry(2, 'P', "ПВХ"),
        Entry(2, 'P', "Стандартные окна", "stand"),
        Entry(2, 'P', "Нестандартные окна", "nstand", 1),
        Entry(2, 'W', "Дерево"),
        Entry(2, 'W', "Стандартные окна", "stand"),
    };
    vh::ui::ScriptedUi ui;
    TSetOrdPrmFrm form;

    // Follows child indexes down from the top level: {1, 0, 1} is the second group, its first
    // material and that material's second parameter. The path must not be empty; an index out of
    // range below the top level ends in a null item.
    QTreeWidgetItem *row(const QList<int> &path)
    {
        QTreeWidgetItem *item = form.Insp->topLevelItem(path[0]);
        for (int i = 1; i < path.size(); ++i)
            item = item->child(path[i]);
        return item;
    }

    // Types the text into the row's value editor and confirms it with Enter.
    void type(const QList<int> &path, const QString &text)
    {
        // Column 1 holds the value. A failed assertion below leaves only this helper, and the
        // calling test carries on.
        form.Insp->editItem(row(path), 1);
        auto *editor = form.Insp->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        press(editor, Qt::Key_Return);
        QApplication::processEvents();                                   // the delegate commits after the key
        // Without this the old editor could still be a child of the viewport, and findChild in the
        // next call might pick it instead of the new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
    }
};

TEST_F(SetOrdPrmFrmTest, RowsFollowTheGroupsAndMaterials)
{
    EXPECT_EQ(form.Fill(list), 8);
    ASSERT_EQ(form.Insp->topLevelItemCount(), 2);
    struct Expected {
        QList<int> path;
        const char *caption;
        const char *value;
        bool editable;
    };
    const Expected rows[] = {
        {{0}, "Отгрузка", "", false},
        {{0, 0}, "Окна на отгрузку", "3", true}, // no material: a row of the group itself
        {{1}, "Производство", "", false},
        {{1, 0}, "ПВХ", "", false},
        {{1, 0, 0}, "Стандартные окна", "", true},
        {{1, 0, 1}, "Нестандартные окна", "1", true},
        {{1, 1}, "Дерево", "", false},
        {{1, 1, 0}, "Стандартные окна", "", true},
    };
    for (const Expected &r : rows) {
        QTreeWidgetItem *item = row(r.path);
        ASSERT_NE(item, nullptr) << r.caption;
        EXPECT_EQ(item->text(0).toStdString(), r.caption);
        EXPECT_EQ(item->text(1).toStdString(), r.value) << r.caption;
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsEditable), r.editable) << r.caption;
        // A leaf is never reported as expanded by this check's first half, so childless rows pass
        // through the second.
        EXPECT_TRUE(item->isExpanded() || item->childCount() == 0) << r.caption;
    }
    EXPECT_EQ(row({0})->childCount(), 1);
    EXPECT_EQ(row({1, 0})->childCount(), 2);

    // Filling again replaces the earlier rows instead of adding to them.
    std::vector<TStageParam> none;
    EXPECT_EQ(form.Fill(none), 0);
    EXPECT_EQ(form.Insp->topLevelItemCount(), 0);
}

TEST_F(SetOrdPrmFrmTest, TypedValuesAreTruncatedAndCancelRestoresTheList)
{
    // Taken before anything is typed, as the edits go straight into the list.
    const auto before = Values(list);
    form.Fill(list);
    struct Edit {
        QList<int> path;
        const char *typed;
        std::size_t entry;
        int32_t val;
        const char *shown;
    };
    // Fractions are cut towards zero, with a point or a comma: 12.7 gives 12 and -3,9 gives -3.
    // Empty or unreadable text becomes an entered 0, even over the loaded 3. The first two edits
    // hit the same entry, so it ends at -3.
    const Edit edits[] = {
        {{1, 0, 0}, "12.7", 4, 12, "12"}, {{1, 0, 0}, "-3,9", 4, -3, "-3"}, {{1, 1, 0}, "", 7, 0, "0"},
        {{0, 0}, "abc", 1, 0, "0"},       {{1, 0, 1}, "8", 5, 8, "8"},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.typed);
        type(e.path, QString::fromUtf8(e.typed));
        EXPECT_EQ(list[e.entry].Val, e.val);
        EXPECT_TRUE(list[e.entry].Entered);
        EXPECT_EQ(row(e.path)->text(1).toStdString(), e.shown);
    }

    // 1e12 is read as a number but does not fit 32 bits. The row then falls back to 8, the last
    // accepted value, not to the loaded 1.
    ui.answer(vh::ui::IdOk);
    type({1, 0, 1}, QStringLiteral("1e12"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text.toStdString(),
              "Значение параметра \"Нестандартные окна\" вне допустимого диапазона.");
    EXPECT_EQ(list[5].Val, 8);
    EXPECT_EQ(row({1, 0, 1})->text(1).toStdString(), "8");

    // Cancel goes back further than the refused edit: entry 5 returns from 8 to 1, and entries 4
    // and 7 lose their entered marks.
    form.cxButton2->click();
    EXPECT_EQ(Values(list), before) << "every value and mark as before";
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(SetOrdPrmFrmTest, OkKeepsTheEdits)
{
    form.Fill(list);
    type({1, 0, 0}, QStringLiteral("4"));
    form.cxButton1->click();
    EXPECT_EQ(form.result(), vh::ui::mrOk);
    // Rejecting after OK proves that OK has dropped the restore point; otherwise the 4 would be
    // undone here.
    form.reject();
    EXPECT_EQ(list[4].Val, 4);
    EXPECT_TRUE(list[4].Entered);
}

TEST(SmallOrderDialogs, CaptionsAndValues)
{
    TCngNumFrm number;
    EXPECT_EQ(number.windowTitle().toStdString(), "Изменение номера заказа");
    EXPECT_EQ(number.cxButton1->text().toStdString(), "ОK");
    // Sixteen digits go in and the first fourteen remain.
    number.Edit2->setText(QStringLiteral("1234567890123456"));
    EXPECT_EQ(number.Edit2->text().toStdString(), "12345678901234");

    TCommOrdInfoFrm info;
    EXPECT_EQ(info.windowTitle().toStdString(), "Информация по заказу");
    info.SetMakeDate(QDate(2025, 3, 14));
    EXPECT_EQ(info.eMakeDate->text().toStdString(), "14.03.2025");
    EXPECT_EQ(info.GetMakeDate(), QDate(2025, 3, 14));

    TfmSetDopWrkCosts costs;
    EXPECT_EQ(costs.windowTitle().toStdString(), "Установка цен");
    EXPECT_EQ(costs.eCost->text(), "0");
    EXPECT_EQ(costs.eCostZc->text(), "0");
    costs.SetPrices(1250.5, 980);
    EXPECT_DOUBLE_EQ(costs.Sale(), 1250.5);
    EXPECT_DOUBLE_EQ(costs.Purchase(), 980);
    costs.eCost->setText(QStringLiteral("12.25"));
    // Text that is no number reads as a price of 0 and does not keep the earlier 980.
    costs.eCostZc->setText(QStringLiteral("дорого"));
    EXPECT_DOUBLE_EQ(costs.Sale(), 12.25);
    EXPECT_DOUBLE_EQ(costs.Purchase(), 0);

    struct Buttons {
        QDialog *dialog;
        QPushButton *ok;
        QPushButton *cancel;
    };
    for (const Buttons &b : {Buttons{&number, number.cxButton1, number.cxButton2},
                             Buttons{&info, info.cxButton1, info.cxButton2},
                             Buttons{&costs, costs.btOK, costs.btCancel}}) {
        SCOPED_TRACE(b.dialog->windowTitle().toStdString());
        EXPECT_TRUE(b.ok->isDefault());
        EXPECT_EQ(b.cancel->text().toStdString(), "Отмена");
        // OK comes first because a new dialog already has the result Rejected; the Cancel check
        // means something only once OK has changed it.
        b.ok->click();
        EXPECT_EQ(b.dialog->result(), vh::ui::mrOk);
        b.cancel->click();
        EXPECT_EQ(b.dialog->result(), QDialog::Rejected);
    }
}

} // namespace
