/*
 * Checks the editor of group conditions, where a condition such as WIN&!SLOT is held both as text
 * and as the state of lists and size boxes. The tests follow the path in both directions: FormShow
 * reads the text into the lists, and a change in a list rewrites the text. Others add, delete and
 * edit kits against the database, and run the derived dialogs and the commands that open the
 * editor. Modal windows and input boxes are answered by replies queued beforehand.
 */
#include "catalog/hardware/FurGrpFrm.h"

#include "catalog/hardware/FurCompGrps.h"
#include "testsupport/CatalogTest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

namespace {

// The demo's hardware system 1: additional kits MICRO and SLOT, main kit STD, handle type STD.
class FurGrpFrmTest : public vh::test::CatalogTest {
protected:
    // The system has to be set before FormShow, which fills the kit lists for it.
    TDM &startOnSystem(int32_t system)
    {
        TDM &m = start();
        m.FurGroupsSystemId = system;
        return m;
    }

    static QStringList captions(const QListWidget &list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }

    static void select(QListWidget &list, const QString &caption)
    {
        const QList<QListWidgetItem *> found = list.findItems(caption, Qt::MatchExactly);
        // A failed ASSERT leaves just this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        list.setCurrentItem(found.first());
    }

    static QAction *menuItem(const QListWidget &list, const QString &text)
    {
        for (QAction *action : list.actions())
            if (action->text() == text)
                return action;
        // Callers use the result at once, so a text that matches no menu item would crash the test
        // rather than fail it.
        return nullptr;
    }
};

TEST_F(FurGrpFrmTest, WithoutCurrentSystemTheListsStayEmptyAndTheTextStays)
{
    startOnSystem(0);
    TFurGrpFrm editor(*dm);
    editor.LabeledEdit1->setText("BDOR&MICRO");
    editor.FormShow();
    // Counts cannot be negative, so a sum of 0 means all three lists are empty.
    EXPECT_EQ(editor.CheckListBox5->count() + editor.CheckListBox6->count() + editor.CheckListBox7->count(), 0);
    EXPECT_EQ(editor.LabeledEdit1->text(), "BDOR&MICRO");
    // Item 1 is BDOR, as the next test shows, so it would be checked had the condition been read.
    EXPECT_EQ(editor.FixedLists[0]->item(1)->checkState(), Qt::Unchecked) << "not read";
    EXPECT_FALSE(editor.Loaded());
    EXPECT_EQ(editor.GetGroupHint("WIN"), QString());
}

TEST_F(FurGrpFrmTest, ShowingReadsTheConditionAndTheListsWriteIt)
{
    startOnSystem(1);
    TFurGrpFrm editor(*dm);
    // Covers alternatives without brackets, a negated kit and a size; MICRO is left out on purpose
    // for the state checked below.
    editor.LabeledEdit1->setText("BDOR|LDOR&!SLOT&(HD>1200)");
    editor.FormShow();
    EXPECT_EQ(captions(*editor.CheckListBox5), QStringList({"Микропроветривание", "Щелевое проветривание"}));
    EXPECT_EQ(captions(*editor.CheckListBox6), QStringList({"Стандартный"}));
    EXPECT_EQ(captions(*editor.CheckListBox7), QStringList({"Стандартная"}));
    EXPECT_EQ(editor.LabeledEdit1->text(), "BDOR|LDOR&!SLOT&(HD>1200)") << "reading keeps the typed form";
    const QListWidget &constructions = *editor.FixedLists[0];
    // An unmentioned construction is plainly unchecked, while an unmentioned kit is partially
    // checked.
    EXPECT_EQ(constructions.item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(constructions.item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(constructions.item(2)->checkState(), Qt::Checked);
    // Kits have three states: MICRO is not mentioned and so partially checked, while SLOT is
    // negated and so unchecked.
    EXPECT_EQ(editor.CheckListBox5->item(0)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(editor.CheckListBox5->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(editor.CheckBox2->isChecked());
    // The box shows ">=" for the condition's ">", and the rewritten text below still says ">".
    EXPECT_EQ(editor.ComboBox2->currentText(), ">=");
    EXPECT_EQ(editor.Edit2->text(), "1200");
    EXPECT_FALSE(editor.CheckBox1->isChecked());

    // A change in a list rewrites the condition from the lists.
    editor.CheckListBox5->item(0)->setCheckState(Qt::Checked);
    // The rewrite adds the brackets the typed text lacked round the alternatives; MICRO now stands
    // plain, SLOT stays negated and the size comes last.
    EXPECT_EQ(editor.LabeledEdit1->text(), "(BDOR|LDOR)&MICRO&!SLOT&(HD>1200)");
    editor.CheckBox1->click();
    EXPECT_EQ(editor.LabeledEdit1->text(), "(BDOR|LDOR)&MICRO&!SLOT&(WD)&(HD>1200)")
        << "the emptied width boxes are written as they are";
    editor.ComboBox1->setCurrentText("<");
    editor.Edit1->setText("800");
    EXPECT_EQ(editor.LabeledEdit1->text(), "(BDOR|LDOR)&MICRO&!SLOT&(WD<800)&(HD>1200)");

    // A double click puts the item's word at the caret.
    editor.LabeledEdit1->setCursorPosition(0);
    emit editor.CheckListBox6->itemDoubleClicked(editor.CheckListBox6->item(0));
    // The first word moved the caret behind STD, so ARC follows it directly, with no operator put
    // in between.
    emit editor.FixedLists[3]->itemDoubleClicked(editor.FixedLists[3]->item(2));
    EXPECT_TRUE(editor.LabeledEdit1->text().startsWith("STDARC(BDOR"));
    // The hint is built from the string passed in, not from the edit's text, and also shows ">" as
    // ">=".
    EXPECT_EQ(editor.GetGroupHint("WIN&(WD>900)"), "Конструкции:\r\n   Окно\r\n   Ширина ств.по фальцу >= 900\r\n");
}

TEST_F(FurGrpFrmTest, KitsAreAddedWithTheirOwnIdAndDeletedAtOnce)
{
    startOnSystem(1);
    TFurGrpFrm editor(*dm);
    editor.LabeledEdit1->setText("WIN");
    editor.FormShow();
    // Replies are used in order: the empty name goes to the additional kit, the second to the
    // handle type.
    ui.answerInput("").answerInput("Офисная");
    menuItem(*editor.CheckListBox5, "Добавить")->trigger();
    editor.AddKit(TKitList::HandleTypes);

    // Leaving out the demo's kits leaves the new one, and '<null>' tells a missing name from an
    // empty one.
    const QStringList added = committed("select ID, coalesce(DESCR, '<null>'), SYST, count(*) from FUR_DOP_COMPL "
                                        "where ID not in ('MICRO', 'SLOT', 'WMICRO', 'WSLOT') group by ID, DESCR, SYST");
    ASSERT_EQ(added.size(), 1);
    const QString kit = added[0].section(u'|', 0, 0);
    EXPECT_TRUE(QRegularExpression("^K\\d{7}$").match(kit).hasMatch()) << kit.toStdString();
    // What follows the ID is the empty name, system 1 and a count of 1, joined by bars.
    EXPECT_EQ(added[0].section(u'|', 1), "|1|1") << "an empty name, the current system, one row";
    const QStringList types = committed("select TYP, SYST from FUR_HANDLE_TYPES where DESCR = 'Офисная'");
    ASSERT_EQ(types.size(), 1);
    EXPECT_NE(types[0].section(u'|', 0, 0), kit) << "kits and handle types never share an ID";
    EXPECT_TRUE(types[0].startsWith(u'K'));
    ASSERT_EQ(editor.CheckListBox5->count(), 3);
    EXPECT_EQ(editor.Kits().Additional.Ids.last(), kit);
    // The new kit does not occur in "WIN", so it gets the state of an unmentioned kit.
    EXPECT_EQ(editor.CheckListBox5->item(2)->checkState(), Qt::PartiallyChecked) << "the condition was read again";

    // Delete needs a selected kit; it takes every row of the kit and asks nothing.
    editor.DeleteKit(TKitList::Additional);
    // Nothing is selected yet, so the count stays at 3.
    EXPECT_EQ(editor.CheckListBox5->count(), 3);
    // A second row for SLOT shows that deleting a kit removes more than its first row.
    prepare({"insert into FUR_DOP_COMPL (ROW_ID, ID, SYST, DESCR, COMPON_ID, CNT) "
             "values (50, 'SLOT', 1, 'Щелевое проветривание', 2, 1)"});
    select(*editor.CheckListBox5, "Щелевое проветривание");
    menuItem(*editor.CheckListBox5, "Удалить")->trigger();
    // The empty caption is the kit added above without a name.
    EXPECT_EQ(captions(*editor.CheckListBox5), QStringList({"Микропроветривание", ""}));
    EXPECT_TRUE(committed("select ID from FUR_DOP_COMPL where ID = 'SLOT'").isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FurGrpFrmTest, AKitsConditionIsEditedInItsOwnDialog)
{
    // Gives MICRO two rows, so the queries below return two values and show that a condition is
    // written to both.
    prepare({"insert into FUR_DOP_COMPL (ROW_ID, ID, SYST, DESCR, COMPON_ID, CNT) "
             "values (50, 'MICRO', 1, 'Микропроветривание', 2, 1)"});
    startOnSystem(1);
    TFurGrpFrm editor(*dm);
    editor.FormShow();
    select(*editor.CheckListBox5, "Микропроветривание");

    // The text is changed and then cancelled, so both rows must keep their null.
    ui.answerModal(vh::ui::mrCancel,
                   [](QObject *form) { qobject_cast<TFurGrpFrm *>(form)->LabeledEdit1->setText("EDOR"); });
    editor.EditKitCondition(TKitList::Additional);
    EXPECT_EQ(committed("select coalesce(CODE, '<null>') from FUR_DOP_COMPL where ID = 'MICRO'"),
              QStringList({"<null>", "<null>"}));

    // Noted while the dialog is open and checked after it has closed.
    bool sizesHidden = false, kitsShown = false;
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto *kitForm = dynamic_cast<TFurDComplFrm *>(form);
        // The cast shows that the derived dialog for additional kits was opened, not the plain
        // editor.
        ASSERT_NE(kitForm, nullptr);
        sizesHidden = kitForm->gbSizes->isHidden();
        kitsShown = !kitForm->gbAdditional->isHidden();
        kitForm->LabeledEdit1->setText("WIN&!SLOT");
    });
    editor.EditKitCondition(TKitList::Additional);
    EXPECT_TRUE(sizesHidden);
    EXPECT_TRUE(kitsShown);
    EXPECT_EQ(ui.forms().last().title, "Доп. комплект - Микропроветривание");
    EXPECT_EQ(committed("select CODE from FUR_DOP_COMPL where ID = 'MICRO'"), QStringList({"WIN&!SLOT", "WIN&!SLOT"}));

    // A condition longer than the column is refused, not cut.
    select(*editor.CheckListBox5, "Микропроветривание");
    // One character more than CodeLength, the shortest text that must be refused.
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        qobject_cast<TFurGrpFrm *>(form)->LabeledEdit1->setText(QString(TFurGrpFrm::CodeLength + 1, u'W'));
    });
    // Answers the error message that the refusal brings up.
    ui.answer(vh::ui::IdOk);
    editor.EditKitCondition(TKitList::Additional);
    EXPECT_EQ(committed("select CODE from FUR_DOP_COMPL where ID = 'MICRO'"), QStringList({"WIN&!SLOT", "WIN&!SLOT"}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);

    // Without a selected kit nothing opens.
    editor.CheckListBox6->setCurrentItem(nullptr);
    editor.EditKitCondition(TKitList::Main);
    // The cancelled, the accepted and the refused dialog make three; the last call adds none.
    EXPECT_EQ(ui.forms().size(), 3);
}

TEST_F(FurGrpFrmTest, TheDerivedDialogsHideTheirBoxesAndStillKeepTheirWords)
{
    startOnSystem(1);
    struct Case {
        std::unique_ptr<TFurGrpFrm> form;
        // True means the box is expected to be visible.
        bool additional, main, handles, sizes;
    };
    Case cases[] = {
        {std::make_unique<TFurCComplFrm>(*dm), false, false, false, false},
        {std::make_unique<TFurDComplFrm>(*dm), true, true, true, false},
        {std::make_unique<TFurHComplFrm>(*dm), true, true, false, false},
    };
    // By reference, since a Case owns its form through a unique_ptr and cannot be copied.
    for (Case &c : cases) {
        TFurGrpFrm &f = *c.form;
        // The form itself has not been shown, so isVisible would be false for all boxes; isHidden
        // tells which were hidden explicitly.
        EXPECT_EQ(!f.gbAdditional->isHidden(), c.additional);
        EXPECT_EQ(!f.gbMain->isHidden(), c.main);
        EXPECT_EQ(!f.gbHandleTypes->isHidden(), c.handles);
        EXPECT_EQ(!f.gbSizes->isHidden(), c.sizes);
        // A handle type written by hand for a hidden list stays when a list rewrites the condition.
        f.LabeledEdit1->setText("STD&(WD<600)");
        f.FormShow();
        f.FixedLists[0]->item(0)->setCheckState(Qt::Checked);
        // The demo has both a main kit and a handle type called STD, so the one typed STD is read
        // as both and written twice, even where their lists are hidden.
        EXPECT_EQ(f.LabeledEdit1->text(), "WIN&STD&STD&(WD<600)") << f.metaObject()->className();
    }
}

TEST_F(FurGrpFrmTest, TheGroupCommandWritesTheConditionBack)
{
    TDM &m = startOnSystem(1);
    // Reopened for system 1, so that group 2 can be located and is the row the command edits.
    m.FurGroups.close();
    m.FurGroups.setParam("SYST", 1);
    m.FurGroups.open();
    ASSERT_TRUE(m.FurGroups.locate("ID", vh::db::Value(2)));
    TFurGrpFrm editor(m);
    QString shownCode;
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto *f = qobject_cast<TFurGrpFrm *>(form);
        // Taken before the text is replaced, to show that the row's own condition was put into the
        // editor.
        shownCode = f->LabeledEdit1->text();
        f->LabeledEdit1->setText("WIN&RTFL&(WD<900)");
    });
    EXPECT_TRUE(EditFurGroup(editor, m.FurGroups));
    EXPECT_EQ(shownCode, "WIN&RTFL");
    EXPECT_EQ(ui.forms().last().title, "Группа фурнитуры \"Окно поворотно-откидное\" (ID=2)");
    m.TrW.commitIfActive();
    EXPECT_EQ(committed("select CODE from FUR_GROUPS where ID = 2"), QStringList({"WIN&RTFL&(WD<900)"}));

    ui.answerModal(vh::ui::mrCancel);
    EXPECT_FALSE(EditFurGroup(editor, m.FurGroups));
}

TEST_F(FurGrpFrmTest, TheComponentsGroupsExplainTheirConditions)
{
    startOnSystem(1);
    TFurGrpFrm editor(*dm);
    TFurCompGrps groups(*dm, editor);
    groups.ShowFor(2);
    const QAbstractItemModel &model = *groups.grGroups->model();
    ASSERT_EQ(model.rowCount(), 2); // the window's group and the balcony door's
    EXPECT_EQ(groups.HintAt(model.index(0, 1)),
              "Конструкции:\r\n   Окно\r\nОткрывание:\r\n   Поворотная\r\n   Поворотно-откидная\r\n");
    // The name column has no hint; the condition column beside it does.
    EXPECT_EQ(groups.HintAt(model.index(0, 0)), QString());
    EXPECT_TRUE(groups.grGroups->isColumnHidden(3));
    groups.btClose->click();
    EXPECT_FALSE(groups.isVisible());
}

} // namespace
