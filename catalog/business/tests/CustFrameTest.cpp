/*
 * Runs the TCustF frame on a small customer tree in a test database and checks the tree, the edit
 * fields, the messages and the committed rows. frame() prepares the rows, starts the catalog and
 * loads the frame; again() tears this down and repeats it, so that each case of a table begins
 * with the same data. The helpers find nodes by customer ID and work the widgets with mouse and
 * key events. Answers to questions and dialogs are queued in ui before the action that opens them,
 * since the action returns only when they are closed.
 */
#include "catalog/business/CustFrame.h"

#include "catalog/forms/SetPassFrm.h"
#include "platform/ui/Command.h"
#include "platform/ui/CurrencyEdit.h"
#include "testsupport/CatalogTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

// Texts in failure reports as texts.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Customers of the tests (ID, LINK, SORT, DESCR): Альфа (1) holds Вика (4) with Гена (5) and Дина
// (6); Яков sorts first by SORT, Альфа before Бета by name; Петля and Узел point at each other and
// hang below no one. COMPANY holds a row for 1 (demo, ISENABLED 1), none for the others.
const QStringList Customers = {
    "delete from S_CUSTOMERS",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (1, 0, 2, 'Альфа')",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (2, 0, 2, 'Бета')",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (3, 0, 1, 'Яков')",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (4, 1, 0, 'Вика')",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (5, 4, 0, 'Гена')",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (6, 1, 0, 'Дина')",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (7, 8, 0, 'Петля')",
    "insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) values (8, 7, 0, 'Узел')",
    "set generator GEN_S_CUSTOMERS_ID to 10",
};

// Every change of a customer refused by the database.
const QStringList Refusing = {
    "create exception CUST_REFUSED 'Изменения запрещены'",
    "create trigger CUST_REFUSE for S_CUSTOMERS before insert or update or delete as begin exception "
    "CUST_REFUSED; end",
    "grant usage on exception CUST_REFUSED to public",
};

// Null columns come back as empty text: a customer of the list above ends in "|||", while one
// created by the frame ends in "|0|0|0".
const QString Row = "select ID, LINK, \"SORT\", DESCR, MILL_PERMISSION, CREDIT_LIMIT, CREDIT_DAYS from S_CUSTOMERS "
                    "where ID = %1";

// Keys as the keyboard sends them, Cyrillic ones included.
void type(QWidget *widget, const QString &text)
{
    // Each character travels as the event's text under Key_unknown, so the widget has to read the
    // text and not the key code.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

class CustFrameTest : public vh::test::CatalogTest {
protected:
    TCustF &frame(const QStringList &rows = Customers, const QStringList &more = {})
    {
        prepare(rows);
        // The extra statements run after the customers are in place. Refusing depends on this
        // order: its trigger would also stop the delete and the inserts of Customers.
        if (!more.isEmpty())
            prepare(more);
        start();
        editor = std::make_unique<TCustF>(*dm);
        editor->resize(900, 700);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    // A fresh database and frame for the next case of a table.
    TCustF &again(const QStringList &more = {})
    {
        // The frame goes before dm because it was built on *dm; the new database is started only
        // when both are gone.
        editor.reset();
        dm.reset();
        startAgain();
        return frame(Customers, more);
    }

    // The tree in pre-order, one line a node indented by its depth.
    QStringList tree() const
    {
        QStringList lines;
        // A std::function, since a lambda held in auto could not call itself by name. Depth starts
        // at 0 for the root, so "Гена", below "Вика" and "Альфа", gets three blanks in front.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int depth) {
            lines << QString(depth, u' ') + node->text(0);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        for (int i = 0; i < editor->tvDealers->topLevelItemCount(); ++i)
            walk(editor->tvDealers->topLevelItem(i), 0);
        return lines;
    }

    QTreeWidgetItem *node(int32_t id) const
    {
        // The iterator also visits nested nodes. A customer who is not in the tree gives nullptr,
        // which the delete test uses as its proof that the node is gone.
        QTreeWidgetItemIterator it(editor->tvDealers);
        for (; *it; ++it)
            if (TCustF::NodeId(*it) == id)
                return *it;
        return nullptr;
    }

    // A click on the node's caption.
    void click(int32_t id)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // whatever node was selected before.
        QTreeWidgetItem *n = node(id);
        ASSERT_NE(n, nullptr) << id;
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the tree widget itself.
        QTest::mouseClick(editor->tvDealers->viewport(), Qt::LeftButton, {},
                          editor->tvDealers->visualItemRect(n).center());
        ASSERT_EQ(editor->tvDealers->currentItem(), n);
    }

    // "Переименовать", the new caption typed into the in-place editor and Enter.
    void rename(int32_t id, const QString &caption)
    {
        // The rename action works on the current node, so the node is clicked first. The in-place
        // editor is then found as a child of the viewport.
        click(id);
        editor->miRen->trigger();
        auto *box = editor->tvDealers->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(box, nullptr);
        box->setText(caption);
        QTest::keyClick(box, Qt::Key_Return);
        // The editor hands its text over in the next turn of the loop, the frame writes it in the one after.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    int32_t currentId() const { return TCustF::NodeId(editor->tvDealers->currentItem()); }

    std::unique_ptr<TCustF> editor;
};

TEST_F(CustFrameTest, AnEmptyTableGivesTheRootAlone)
{
    TCustF &f = frame({"delete from S_CUSTOMERS"});
    EXPECT_EQ(tree(), QStringList{"Заказчики"});
    QTreeWidgetItem *root = f.tvDealers->topLevelItem(0);
    EXPECT_EQ(root->data(0, TCustF::ImageRole).toInt(), 0);
    EXPECT_EQ(TCustF::NodeId(root), 0);
}

TEST_F(CustFrameTest, TheTreeFollowsSortThenNameAndSelectsTheGivenCustomer)
{
    TCustF &f = frame();
    EXPECT_EQ(tree(), QStringList({"Заказчики", " Яков", " Альфа", "  Вика", "   Гена", "  Дина", " Бета"}))
        << "customers in a loop of LINK hang below no one and stay out";
    struct Case {
        int32_t id;
        int image;
    };
    // Image 1 marks a node with children and 0 a leaf: the root, "Альфа" and "Вика" have some,
    // "Гена" and "Бета" have none. Every node with children must also be open after loading.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 1}, Case{5, 0}, Case{2, 0}}) {
        EXPECT_EQ(node(c.id)->data(0, TCustF::ImageRole).toInt(), c.image) << c.id;
        EXPECT_TRUE(node(c.id)->childCount() == 0 || node(c.id)->isExpanded()) << c.id;
    }
    f.RefreshData(5);
    EXPECT_EQ(currentId(), 5);
    EXPECT_EQ(f.edDealerName->text(), "Гена");
    EXPECT_EQ(f.CustInfo.fieldByName("DESCR").asString(), "Гена");
}

TEST_F(CustFrameTest, TypeAheadSelectsTheFirstMatchAndMarksAMiss)
{
    TCustF &f = frame();
    const QColor normal = f.edDealerName->palette().color(QPalette::Base);
    const QColor missed(255, 128, 128);
    struct Step {
        const char *keys; // "\b" for backspace
        const char *search;
        int32_t selected; // -1 for none
        const char *box;
        bool miss;
    };
    // The steps build on each other, as the search text carries over. On a match the box shows the
    // whole caption with the typed part selected: after "д" and "и" it holds "Дина" with "Ди"
    // selected. On a miss it shows the search text alone, "диx". For "г" the walk passes Яков,
    // Альфа and Вика before it meets "Гена".
    const Step steps[] = {
        {"Д", "д", 6, "Дина", false}, // an upper-case key folds, Cyrillic too
        {"и", "ди", 6, "Дина", false},
        {"x", "диx", -1, "диx", true},  // no caption begins so: nothing selected, box light red
        {"\b", "ди", 6, "Дина", false}, // the next match restores the colour
        {"\b", "д", 6, "Дина", false},
        {"\b", "", 0, "Заказчики", false}, // an empty search matches the first node
        {"г", "г", 5, "Гена", false},      // found below the first branches, in pre-order
    };
    for (const Step &s : steps) {
        if (QByteArray(s.keys) == "\b")
            QTest::keyClick(f.edDealerName, Qt::Key_Backspace);
        else
            type(f.edDealerName, QString::fromUtf8(s.keys));
        SCOPED_TRACE(s.search);
        EXPECT_EQ(f.SearchText(), QString::fromUtf8(s.search));
        EXPECT_EQ(f.tvDealers->currentItem() ? currentId() : -1, s.selected);
        EXPECT_EQ(f.edDealerName->text(), QString::fromUtf8(s.box));
        EXPECT_EQ(f.edDealerName->palette().color(QPalette::Base), s.miss ? missed : normal);
        // The empty search lands on the root, ID 0, and is not a miss, so neither branch checks
        // it. A miss must leave the caret behind the typed text, ready for the next key.
        if (s.selected > 0) {
            EXPECT_EQ(f.edDealerName->selectedText(), f.edDealerName->text().left(f.SearchText().size()));
        } else if (s.miss) {
            EXPECT_EQ(f.edDealerName->cursorPosition(), f.SearchText().size());
            EXPECT_FALSE(f.edDealerName->hasSelectedText());
        }
    }
}

TEST_F(CustFrameTest, AMouseSelectionClearsASearchItDoesNotMatch)
{
    TCustF &f = frame();
    type(f.edDealerName, "в");
    ASSERT_EQ(currentId(), 4);
    click(5); // "Гена" does not begin with "в"
    EXPECT_EQ(f.SearchText(), "");
    EXPECT_EQ(f.edDealerName->text(), "Гена");

    // A backspace on an empty search only puts the caret at the start.
    f.edDealerName->setSelection(1, 2);
    // The selection set just before makes the effect visible: caret and selection have to change
    // while the caption and the current customer stay.
    QTest::keyClick(f.edDealerName, Qt::Key_Backspace);
    EXPECT_EQ(f.edDealerName->text(), "Гена");
    EXPECT_EQ(f.edDealerName->cursorPosition(), 0);
    EXPECT_FALSE(f.edDealerName->hasSelectedText());
    EXPECT_EQ(currentId(), 5);

    type(f.edDealerName, "г");
    click(4); // "Вика" does not begin with "г" either
    EXPECT_EQ(f.SearchText(), "");
}

TEST_F(CustFrameTest, DeletingAsksTwiceForABranchAndDeletesTheRowAlone)
{
    struct Case {
        const char *name;
        int32_t id;
        std::vector<int> answers;
        QStringList questions;
        bool deleted;
    };
    const QString sure = "Вы уверены, что хотите удалить %1?";
    const QString nested = "Вы собираететсь удалить %1 записей, вложенных в данную. Вы уверены, что хотите этого?";
    // The count in the second question takes in all levels below: for "Альфа" these are Вика, Гена
    // and Дина, so 3. A leaf has nothing to count and is deleted after one yes.
    const Case cases[] = {
        {"branch, yes twice", 1, {vh::ui::IdYes, vh::ui::IdYes}, {sure.arg("Альфа"), nested.arg(3)}, true},
        {"branch, no to the count", 1, {vh::ui::IdYes, vh::ui::IdNo}, {sure.arg("Альфа"), nested.arg(3)}, false},
        {"leaf, no", 5, {vh::ui::IdNo}, {sure.arg("Гена")}, false},
        {"leaf, yes: one question", 5, {vh::ui::IdYes}, {sure.arg("Гена")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustF &f = again();
        click(c.id);
        for (int a : c.answers)
            ui.answer(a);
        // ui keeps its messages from case to case, so only those added after this point belong to
        // the current one.
        const qsizetype said = ui.messages().size();
        f.miDel->trigger();
        QStringList asked;
        for (qsizetype i = said; i < ui.messages().size(); ++i) {
            asked << ui.messages()[i].text;
            EXPECT_EQ(ui.messages()[i].caption, "Удаление");
            EXPECT_EQ(ui.messages()[i].icon(), vh::ui::Icon::Question);
        }
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(committed(Row.arg(c.id)).isEmpty(), c.deleted);
        EXPECT_EQ(node(c.id) == nullptr, c.deleted);
        // The customers below stay: only the row itself is deleted.
        EXPECT_EQ(committed("select count(*) from S_CUSTOMERS"), QStringList{c.deleted ? "7" : "8"});
    }
}

TEST_F(CustFrameTest, DroppingMovesACustomerButNeverBelowItself)
{
    struct Case {
        const char *name;
        int32_t dragged, target;
        bool accepted;
        int32_t link; // LINK afterwards
    };
    // link is the value expected in the table: the old parent after a refusal (1 for "Вика", 0 for
    // "Альфа"), the target's ID after a move.
    const Case cases[] = {
        {"onto itself", 4, 4, false, 1},          {"onto its own grandchild", 1, 5, false, 0},
        {"onto its child", 4, 5, false, 1},       {"onto the root", 4, 0, true, 0},
        {"onto another customer", 4, 2, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCustF &f = again();
        click(c.dragged);
        EXPECT_EQ(f.tvDealersDragOver(node(c.target)), c.accepted);
        // The drop is called even where the drag-over check said no, so the drop must refuse by
        // itself; otherwise "Альфа" below "Гена" would close a loop of LINK and fall out of the
        // tree.
        f.tvDealersDragDrop(node(c.target));
        EXPECT_EQ(committed(QString("select LINK from S_CUSTOMERS where ID = %1").arg(c.dragged)),
                  QStringList{QString::number(c.link)});
        EXPECT_EQ(currentId(), c.dragged);
        EXPECT_EQ(TCustF::NodeId(node(c.dragged)->parent()), c.link);
    }
    TCustF &f = again();
    click(0);
    EXPECT_FALSE(f.tvDealersDragOver(node(1))) << "the root is not dragged";
}

TEST_F(CustFrameTest, RenamingTheRootAppendsATopLevelCustomer)
{
    frame();
    rename(4, "Виктория");
    EXPECT_EQ(committed(Row.arg(4)), QStringList{"4|1|0|Виктория|||"});

    rename(0, "Фирма");
    // The generator was set to 10, so the first customer the frame creates gets ID 11. Renaming
    // the root writes no name for the root itself: the text becomes a new row with LINK 0 and SORT
    // 1000, and the root keeps its caption.
    EXPECT_EQ(committed(Row.arg(11)), QStringList{"11|0|1000|Фирма|0|0|0"});
    EXPECT_EQ(tree().first(), "Заказчики");
    EXPECT_TRUE(tree().contains(" Фирма"));
    EXPECT_EQ(currentId(), 11);
}

TEST_F(CustFrameTest, AddingPutsANewCustomerBelowTheSelectedNode)
{
    struct Case {
        int32_t parent;
    };
    for (const Case c : {Case{4}, Case{0}}) {
        SCOPED_TRACE(c.parent);
        TCustF &f = again();
        click(c.parent);
        f.miAdd->trigger();
        // again() also sets the generator back, so the new customer is 11 in both cases and only
        // LINK differs.
        EXPECT_EQ(committed(Row.arg(11)), QStringList{QString("11|%1|1000|Новый заказчик|0|0|0").arg(c.parent)});
        EXPECT_EQ(currentId(), 11);
        EXPECT_EQ(TCustF::NodeId(node(11)->parent()), c.parent);
        EXPECT_EQ(node(c.parent)->data(0, TCustF::ImageRole).toInt(), 1);
        EXPECT_EQ(f.edDealerName->text(), "Новый заказчик");
    }
}

TEST_F(CustFrameTest, TheDealerKeyIsCreatedAndDeleted)
{
    TCustF &f = frame();
    click(0);
    ASSERT_TRUE(f.btCreateKey->isEnabled());
    f.btCreateKey->click(); // the root: a new customer with a key
    const QStringList made = committed("select ID, DESCR, LINK, GUID from S_CUSTOMERS where ID = 11");
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith("11|Новый заказчик|0|")) << made[0].toStdString();
    // The query's columns are joined by "|", so section 3 is the fourth one, GUID. The key changes
    // from run to run and is held only to its range.
    const qint64 first = made[0].section('|', 3).toLongLong();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 1999999998);
    EXPECT_EQ(currentId(), 11);
    EXPECT_FALSE(f.btCreateKey->isEnabled());
    EXPECT_TRUE(f.btDeleteKey->isEnabled());
    EXPECT_EQ(f.edGuid->text(), QString::number(first));

    click(2); // made within the same second: another key
    f.btCreateKey->click();
    const QStringList second = committed("select GUID from S_CUSTOMERS where ID = 2");
    EXPECT_NE(second, QStringList{QString::number(first)});
    // An empty GUID would also differ from the first key, so it is ruled out separately.
    EXPECT_FALSE(second.value(0).isEmpty());

    f.btDeleteKey->click();
    // One row with an empty value: the key is cleared and the customer stays.
    EXPECT_EQ(committed("select GUID from S_CUSTOMERS where ID = 2"), QStringList{""});
    EXPECT_TRUE(f.btCreateKey->isEnabled());
    EXPECT_FALSE(f.btDeleteKey->isEnabled());
}

TEST_F(CustFrameTest, TheWebPasswordIsStoredAsTheDigestOfItsWindows1251Bytes)
{
    TCustF &f = frame();
    click(2);
    ui.answerModal(vh::ui::mrCancel);
    f.btWebPass->click();
    EXPECT_EQ(committed("select WEB_PASS from S_CUSTOMERS where ID = 2"), QStringList{""});

    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *dialog = qobject_cast<TSetPassFrm *>(form);
        dialog->edPass1->setText("Пароль");
        dialog->edPass2->setText("Пароль");
    });
    f.btWebPass->click();
    // The cancelled dialog counts too, so this is the second form.
    ASSERT_EQ(ui.forms().size(), 2);
    EXPECT_EQ(ui.forms().back().title, "Установка пароля");
    // In Windows-1251 the six letters are six bytes; in UTF-8 they would be twelve and give
    // another digest.
    EXPECT_EQ(committed("select WEB_PASS from S_CUSTOMERS where ID = 2"),
              QStringList{"08f8e03bd59a7c67dc44028b3e073d5e"});
}

TEST_F(CustFrameTest, SaveWritesTheTypedFieldsAndTheCompanyFlag)
{
    TCustF &f = frame();
    click(1);
    ASSERT_TRUE(f.cbCompany->isEnabled());
    EXPECT_TRUE(f.cbCompany->isChecked());
    type(f.edTel, "123");
    f.cbUseEt->click();
    f.cbCompany->click();
    f.seCreditDays->setValue(45);
    f.btSave->click();
    EXPECT_EQ(committed("select TEL, USE_ET, CREDIT_DAYS from S_CUSTOMERS where ID = 1"), QStringList{"123|Y|45"});
    EXPECT_EQ(committed("select ISENABLED from COMPANY where ID = 1"), QStringList{"0"});

    // Choosing another customer drops what was typed; one without a COMPANY row has no flag to set.
    type(f.edTel, "4");
    click(2);
    EXPECT_FALSE(f.cbCompany->isEnabled());
    click(1);
    EXPECT_EQ(f.edTel->text(), "123");
    // Saving again shows that the "4" is really gone: had the frame kept it anywhere, TEL would no
    // longer be "123".
    f.btSave->click();
    EXPECT_EQ(committed("select TEL from S_CUSTOMERS where ID = 1"), QStringList{"123"});
}

TEST_F(CustFrameTest, AFailedChangeIsRolledBackAndItsOwnTextShown)
{
    struct Case {
        const char *name;
        std::function<void(TCustF &)> change;
        bool prefixed;
        bool asked = false; // the delete question comes first
    };
    const Case cases[] = {
        {"add", [](TCustF &f) { f.miAdd->trigger(); }, true},
        {"key", [](TCustF &f) { f.btCreateKey->click(); }, false},
        {"drop", [this](TCustF &f) { f.tvDealersDragDrop(node(2)); }, false},
        {"save",
         [](TCustF &f) {
             type(f.edTel, "9");
             f.btSave->click();
         },
         false},
        {"delete", [](TCustF &f) { f.miDel->trigger(); }, false, true},
        {"rename", [this](TCustF &) { rename(5, "Геннадий"); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger lets every case fail in the database itself, after the frame has begun its
        // change.
        TCustF &f = again(Refusing);
        click(5);
        const QStringList before = tree();
        if (c.asked)
            ui.answer(vh::ui::IdYes);
        // Answers are used in the order they were queued: the yes for the delete question, where
        // there is one, and then the OK that closes the error message.
        ui.answer(vh::ui::IdOk);
        c.change(f);
        ASSERT_FALSE(ui.messages().isEmpty());
        const vh::ui::MessageRequest &said = ui.messages().back();
        EXPECT_EQ(said.icon(), vh::ui::Icon::Error);
        EXPECT_TRUE(said.text.contains("Изменения запрещены")) << said.text.toStdString();
        // Only adding puts its own line before the database's text; for the other changes the
        // comparison with false makes sure that the line is absent.
        EXPECT_EQ(said.text.startsWith("Ошибка создания дилера.\n"), c.prefixed);
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(committed("select count(*) from S_CUSTOMERS"), QStringList{"8"});
        EXPECT_EQ(committed(Row.arg(5)), QStringList{"5|4|0|Гена|||"});
        // A write transaction left open would mean that the failed change was not rolled back.
        EXPECT_FALSE(dm->TrW.isActive());
    }
}

TEST_F(CustFrameTest, ADiscountRowIsWrittenAndCommittedByTheIdleCommit)
{
    TCustF &f = frame({"insert into S_CUSTOMERS (ID, LINK, DESCR) values (30, 0, 'Скидочник')",
                       "insert into S_CUST_SKIDKI (CUSTOMER, PART, K, B, ALLOW) values (30, 2, 0.9, 50, 'Y')",
                       "insert into S_CUST_SKIDKI (CUSTOMER, PART, K, B, ALLOW) values (30, 11, 0.95, 0, 'Y')"});
    click(30);
    // The list has one record for each part, whether or not the customer has a row for it. A part
    // without a row shows K 1, B 0 and ALLOW "N". Part 11 is not listed, and its row must come
    // through the edit unchanged.
    ASSERT_EQ(f.CustSkidki.recordCount(), 9) << "parts 1 to 9, named by the database";
    QStringList rows;
    for (f.CustSkidki.first(); !f.CustSkidki.eof(); f.CustSkidki.next())
        if (f.CustSkidki.recNo() <= 3)
            rows << QString("%1|%2|%3|%4|%5")
                        .arg(f.CustSkidki.fieldByName("PART").asInteger())
                        .arg(f.CustSkidki.fieldByName("SKIDKA").asString())
                        .arg(f.CustSkidki.fieldByName("K").asFloat())
                        .arg(f.CustSkidki.fieldByName("B").asFloat())
                        .arg(f.CustSkidki.fieldByName("ALLOW").asString());
    EXPECT_EQ(rows, QStringList({"1|Конструкции|1|0|N", "2|Доп. комплектация (погонаж)|0.9|50|Y", "3|Доставка|1|0|N"}));

    QAbstractItemModel *grid = f.grSkidki->model();
    // Rows count from 0, so row 2 is part 3, which has no stored row yet. Column 1 is K and column
    // 3 the ALLOW box; posting them has to insert a row and not update one.
    ASSERT_TRUE(grid->setData(grid->index(2, 1), 0.85));
    ASSERT_TRUE(grid->setData(grid->index(2, 3), Qt::Checked, Qt::CheckStateRole));
    f.CustSkidki.post();
    // K is read in ten-thousandths as an integer, 0.85 as 8500, so that no floating-point digits
    // get into the comparison.
    const QString stored =
        "select PART, cast(K * 10000 as integer), B, ALLOW from S_CUST_SKIDKI where CUSTOMER = 30 order by PART";
    EXPECT_EQ(committed(stored), QStringList({"2|9000|50|Y", "11|9500|0|Y"})) << "not committed yet";
    // Posting only writes the row; the commit follows by itself once the frame has been left alone
    // for a while. The same query before and after the wait tells the two apart.
    wait(1600);
    EXPECT_EQ(committed(stored), QStringList({"2|9000|50|Y", "3|8500|0|Y", "11|9500|0|Y"}));
}

TEST_F(CustFrameTest, TheLimitsAreLoadedAndSavedOnlyWhileTheirGroupIsShown)
{
    TCustF &f =
        frame(Customers, {"insert into S_CUST_ORD_LIM (CUSTOMER, LIM_ID, LIM_VAL, ALLOW) values (2, 2, 30, 1)"});
    click(2);
    EXPECT_TRUE(dm->CustOrdLim.isEmpty()) << "hidden: nothing loaded";
    // Saving with the group hidden must not touch the stored limit, although the list in memory is
    // empty at this point.
    f.btSave->click();
    const QString stored = "select CUSTOMER, LIM_ID, LIM_VAL, ALLOW from S_CUST_ORD_LIM order by CUSTOMER, LIM_ID";
    EXPECT_EQ(committed(stored), QStringList{"2|2|30|1"});

    f.gbLimits->show();
    // Customer 2 is already current, so another one is chosen in between to have 2 loaded again,
    // now with the group shown.
    click(1);
    click(2);
    QStringList shown;
    for (int row = 0; row < dm->CustOrdLim.recordCount(); ++row) {
        // Column 0 is left out. The rest are the limit's number, value, ALLOW, name and unit; a
        // limit without a stored row shows 0 and 0, as 1 and 3 do here.
        QStringList cells;
        for (int col = 1; col < dm->CustOrdLim.fieldCount(); ++col)
            cells << dm->CustOrdLim.valueAt(row, col).asString();
        shown << cells.join('|');
    }
    EXPECT_EQ(shown, QStringList({"1|0|0|Задолженность|тыс. у.е.", "2|30|1|Долг|дни", "3|0|0|Неоплаченный заказ|%"}));
    dm->CustOrdLim.first();
    dm->CustOrdLim.edit();
    dm->CustOrdLim.fieldByName("LIM_VAL").setValue(100);
    dm->CustOrdLim.fieldByName("ALLOW").setValue(1);
    dm->CustOrdLim.post();
    f.btSave->click();
    f.btSave->click(); // twice: the rows are updated, not added again
    // Saving writes all three limits, even the untouched third as 0 and 0. Limit 2 keeps its 30,
    // and the second save adds no rows.
    EXPECT_EQ(committed(stored), QStringList({"2|1|100|1", "2|2|30|1", "2|3|0|0"}));
}

} // namespace
