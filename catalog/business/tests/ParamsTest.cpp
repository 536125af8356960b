/*
 * Exercises the parameter editor from the user's side, through double-clicks, dialogs, menu
 * handlers and cell edits, and compares the result with the committed rows. Modal dialogs and
 * message boxes are scripted, so their answers are queued before the action that opens them, in
 * the order in which they open. ParamsTest covers the parameter grid and its dialog. FerbOpsTest
 * builds on the same frame() for the operations grid, where a changed cell is posted without a
 * dialog, and for the dialog with the hardware lists. Several tests also check that TrW is
 * inactive at the end, so that no write is left in an open transaction.
 */
#include "catalog/business/OperFur.h"
#include "catalog/business/ParamEdit.h"
#include "catalog/business/ParamsFrame.h"

#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

using vh::db::Value;

// Selects the records of a grouped grid by their IDs.
void Select(QTreeView &view, const vh::db::DataSet &ds, std::initializer_list<int32_t> ids)
{
    // The old selection is dropped first, so exactly the given records end up selected; an empty
    // list leaves none. The Rows flag extends each index to its whole row.
    view.clearSelection();
    for (int32_t id : ids)
        view.selectionModel()->select(vh::test::recordIndex(view, ds, id),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// PARAMS 8 is LN_BOX_MIN, an Integer; S_FERB_OPS 1 and 2 are the demo's operations.
class ParamsTest : public vh::test::CatalogTest {
protected:
    // The reference stays good as long as editor is not replaced. Statements given to prepare()
    // before this call are already visible in the grids when it returns.
    TfrParams &frame()
    {
        start();
        editor = std::make_unique<TfrParams>(*dm);
        editor->resize(900, 700);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    // Double-clicks a parameter; the dialog gets fill and closes with result, and then the message
    // boxes get the answers.
    void editParam(int32_t id, int result, std::function<void(TEdFrm &)> fill = {}, std::vector<int> answers = {})
    {
        // The cast is unchecked, so the next modal form has to be the parameter dialog. fill is
        // copied into the handler, and an empty one just closes the dialog with result.
        ui.answerModal(result, [fill](QObject *form) {
            if (fill)
                fill(*static_cast<TEdFrm *>(form));
        });
        for (int answer : answers)
            ui.answer(answer);
        // The index is looked up on each call, as an earlier post may have changed the model. If
        // the parameter is missing, the ASSERT leaves only this helper, with the answers still
        // queued.
        const QModelIndex row = vh::test::recordIndex(*editor->tvParams, editor->Params, id);
        ASSERT_TRUE(row.isValid()) << "no parameter " << id;
        vh::test::doubleClickIndex(*editor->tvParams, row);
    }

    // FLT is multiplied by 100 and cast to an integer so that it can be compared as plain text:
    // 2.5 reads as 250. Null columns read as empty, so a parameter with only FLT = 1.5 and type 2
    // gives "2||150|||".
    QString typed(int32_t id)
    {
        return committed(QString("select PAR_TYPE, INTG, cast(FLT * 100 as integer), DT_TM, BOOL, STR from PARAMS "
                                 "where ID = %1")
                             .arg(id))
            .value(0);
    }

    std::unique_ptr<TfrParams> editor;
};

TEST_F(ParamsTest, EveryPostFillsTheOneTypedColumnOfTheKind)
{
    // Fills several typed columns at once, so the first case also proves that a post empties the
    // columns of the other kinds.
    prepare({"update PARAMS set INTG = 5, FLT = 2.5, BOOL = 1, STR = 'old' where ID = 8"});
    frame();
    // The moment has no seconds, which a short format may drop; otherwise the text could not be
    // read back to the same value.
    const QDateTime moment(QDate(2026, 3, 14), QTime(10, 30));
    const QString localMoment = QLocale().toString(moment, QLocale::ShortFormat);
    struct Case {
        int type; // entry of the type box
        QString value;
        QString stored; // PAR_TYPE|INTG|FLT*100|DT_TM|BOOL|STR
    };
    // The stored code is the entry plus one, except for entry 5, which stores none. Integers take
    // the leading number and fall back to 0: "12abc" gives 12, "abc" gives 0, "-7 шт" gives -7.
    // The float is read with a decimal comma, so "1,5" is stored as 1.5 and shown here as 150.
    const Case cases[] = {
        {0, "12abc", "1|12||||"},
        {0, "abc", "1|0||||"},
        {0, "-7 шт", "1|-7||||"},
        {1, "1,5", "2||150|||"},
        {3, "1x", "4||||1|"},
        {4, "2,5", "5|||||2,5"},
        {2, localMoment, "3|||" + Value(moment).asString() + "||"},
        {5, "любой текст", "|||||"}, // "Memo" has no code
    };
    for (const Case &c : cases) {
        editParam(8, vh::ui::mrOk, [&c](TEdFrm &d) {
            d.cbType->setCurrentIndex(c.type);
            d.mmValue->setPlainText(c.value);
        });
        EXPECT_EQ(typed(8), c.stored) << c.value.toStdString();
        // VAL keeps the text exactly as typed, "12abc" included, whatever was made of it for the
        // typed column.
        EXPECT_EQ(committed("select VAL from PARAMS where ID = 8").value(0), c.value);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(dm->TrW.isActive()) << "the update object commits";
}

TEST_F(ParamsTest, AFloatThatIsNoNumberFailsThePostAndTheDialogOpensOnIt)
{
    TfrParams &f = frame();
    const QString before = typed(8);
    // Unlike an integer, a float with trailing characters is refused as a whole. The extra answer
    // closes the message box that follows the dialog.
    editParam(8, vh::ui::mrOk,
              [](TEdFrm &d) {
                  d.cbType->setCurrentIndex(1);
                  d.mmValue->setPlainText("1,5x");
              },
              {vh::ui::IdOk});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("1,5x")) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(typed(8), before);
    // The failed post leaves the record in Edit with the typed values, which is why the next
    // double-click shows them instead of the stored ones.
    EXPECT_EQ(f.Params.state(), vh::db::DataSetState::Edit);

    QString shown;
    int kind = -1;
    // Copies the contents out while the dialog is open, then cancels it; that must bring the
    // dataset back to Browse and leave the stored value alone.
    editParam(8, vh::ui::mrCancel, [&](TEdFrm &d) {
        shown = d.mmValue->toPlainText();
        kind = d.cbType->currentIndex();
    });
    EXPECT_EQ(shown, "1,5x");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(f.Params.state(), vh::db::DataSetState::Browse) << "Отмена cancels the edit";
    EXPECT_EQ(committed("select VAL from PARAMS where ID = 8").value(0), "300");
}

TEST_F(ParamsTest, TheGridShowsAHundredCharactersAndGroupRowsOpenNothing)
{
    // 150 characters lie beyond the 100 that the grid shows, so the cut is visible in the cell's
    // text.
    prepare({"update PARAMS set VAL = '" + QString(150, 'x') + "' where ID = 8"});
    TfrParams &f = frame();
    const QModelIndex value = vh::test::recordIndex(*f.tvParams, f.Params, 8, 1);
    EXPECT_EQ(value.data().toString(), QString(100, 'x'));
    // The records are children of their group rows, so the parent of any cell of a record is the
    // group.
    const QModelIndex group = value.parent();
    ASSERT_TRUE(group.isValid());
    EXPECT_EQ(group.data().toString(), "Общие");
    vh::test::doubleClickIndex(*f.tvParams, group); // a modal run without an answer would fail the test
    EXPECT_TRUE(ui.forms().isEmpty());
}

TEST_F(ParamsTest, APictureIsLoadedSavedAndClearedWithTheParameter)
{
    const QString source = installFolder + "/pic.bmp", copy = installFolder + "/copy.bmp";
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(source));
    QFile read(source);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // The expected bytes are read back from the file, so the stored picture has to equal the file
    // itself and not merely decode to the same image.
    const QByteArray bytes = read.readAll();
    // Returns a handler that owns a copy of the path, as it runs only later, when the file dialog
    // opens.
    auto choose = [](const QString &file) {
        return [file](QObject *form) { static_cast<QFileDialog *>(form)->selectFile(file); };
    };
    TfrParams &f = frame();
    const QModelIndex row = vh::test::recordIndex(*f.tvParams, f.Params, 8);

    // Two dialogs nest here. The parameter dialog takes the first answer, and its handler triggers
    // miLoad, which opens the file dialog that takes the second. Both answers must therefore be
    // queued before the double-click.
    ui.answerModal(vh::ui::mrOk, [](QObject *form) { static_cast<TEdFrm *>(form)->miLoad->trigger(); });
    ui.answerModal(vh::ui::mrOk, choose(source));
    vh::test::doubleClickIndex(*f.tvParams, row);
    EXPECT_EQ(committed("select octet_length(PIC) from PARAMS where ID = 8").value(0), QString::number(bytes.size()));
    EXPECT_EQ(f.Params.fieldByName("PIC").value().asBytes(), bytes);
    EXPECT_FALSE(f.imPic->pixmap().isNull()) << "the current parameter's picture is shown";

    ui.answerModal(vh::ui::mrOk, [](QObject *form) { static_cast<TEdFrm *>(form)->miSave->trigger(); });
    ui.answerModal(vh::ui::mrOk, choose(copy));
    // The index is fetched anew because the post in the step before may have changed the model,
    // and a plain QModelIndex is not meant to outlive that.
    vh::test::doubleClickIndex(*f.tvParams, vh::test::recordIndex(*f.tvParams, f.Params, 8));
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes) << "written byte for byte";

    // One answer is enough, because clearing opens no further dialog.
    ui.answerModal(vh::ui::mrOk, [](QObject *form) { static_cast<TEdFrm *>(form)->miClear->trigger(); });
    vh::test::doubleClickIndex(*f.tvParams, vh::test::recordIndex(*f.tvParams, f.Params, 8));
    // Asks for null explicitly, so an empty blob would not pass.
    EXPECT_EQ(committed("select count(*) from PARAMS where ID = 8 and PIC is null").value(0), "1");
    EXPECT_TRUE(f.imPic->pixmap().isNull());
}

class FerbOpsTest : public ParamsTest {
protected:
    // Lets the grid post what it changed.
    static void settle() { QCoreApplication::processEvents(); }

    // The stored text of an operation's column.
    QString stored(const char *column, int32_t id = 1)
    {
        // The column is pasted into the query as text, so an expression such as "'[' || OPER ||
        // ']'" works too; its brackets make stray spaces visible. A null reads as an empty string.
        return committed(QString("select %1 from S_FERB_OPS where ID = %2").arg(column).arg(id)).value(0);
    }
};

TEST_F(FerbOpsTest, TheLookupsBeginWithTheirEmptyRowWhichStoresNull)
{
    // Gives operation 1 a value in all three lookup columns, so that every cell starts out filled
    // and emptying it is a real change.
    prepare({"insert into PROFILE (ID, DESCR, PURP, ART) values (900, 'Соединитель 40', 'FERB', 'C40')",
             "update S_FERB_OPS set FERB = 900, FUR_ID = 3, FUR_ID2 = 1 where ID = 1"});
    TfrParams &f = frame();
    struct Case {
        int column;
        const char *field;
        vh::db::QueryDataSet *lookup;
        const char *rows;
    };
    // The last member is spliced in after "from" and repeats the lookup's condition, so the
    // expected count comes from the data and not from a fixed number. Fur2 admits more purposes
    // than Fur1.
    const Case cases[] = {
        {4, "FERB", &f.Ferbs, "PROFILE where PURP in ('FERB', 'VEVA')"},
        {5, "FUR_ID", &f.Fur1, "FUR_COMPONENTS where PURP in ('GETR', 'LOCK')"},
        {6, "FUR_ID2", &f.Fur2, "FUR_COMPONENTS where PURP in ('GETR', 'LOCK', 'HNDL', 'OTHR', 'PETL')"},
    };
    for (const Case &c : cases) {
        const int realRows = committed(QString("select count(*) from ") + c.rows).value(0).toInt();
        ASSERT_GT(realRows, 0) << c.field;
        // The one extra record is the empty row, which has to come first.
        ASSERT_EQ(c.lookup->recordCount(), realRows + 1) << c.field;
        c.lookup->first();
        EXPECT_TRUE(c.lookup->fieldByName("ID").isNull()) << c.field << ": the first row is all null";
        EXPECT_TRUE(c.lookup->fieldByName("DESCR").isNull()) << c.field;

        const QModelIndex cell = vh::test::recordIndex(*f.tvFerbOps, f.FerbOps, 1, c.column);
        ASSERT_TRUE(cell.isValid());
        EXPECT_FALSE(cell.data().toString().isEmpty()) << c.field;
        QAbstractItemDelegate *delegate = f.tvFerbOps->itemDelegateForIndex(cell);
        // The combo box is made through the delegate without opening an editor in the view. It has
        // the viewport as its parent, but the pointer deletes it at the end of each pass.
        std::unique_ptr<QWidget> editor(delegate->createEditor(f.tvFerbOps->viewport(), {}, cell));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        ASSERT_NE(box, nullptr) << c.field;
        EXPECT_EQ(box->count(), realRows + 1) << c.field << ": one empty entry";
        box->setCurrentIndex(0);
        // Stands in for the user leaving the cell. The post follows from the event loop, so
        // settle() has to run before the table is read.
        delegate->setModelData(box, f.tvFerbOps->model(), cell);
        settle();
        EXPECT_EQ(stored(c.field), "") << c.field;
        // stored() gives "" for an empty string as well as for null, so the null is checked by a
        // count.
        EXPECT_EQ(
            committed(QString("select count(*) from S_FERB_OPS where ID = 1 and %1 is null").arg(c.field)).value(0),
            "1")
            << c.field;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FerbOpsTest, ChangedCellsArePostedAtOnceAndWrittenTrimmed)
{
    TfrParams &f = frame();
    QAbstractItemModel *model = f.tvFerbOps->model();
    // Column 2 is OPER. The surrounding spaces must be gone from the stored text.
    ASSERT_TRUE(model->setData(vh::test::recordIndex(*f.tvFerbOps, f.FerbOps, 2, 2), "  DRN(7)  "));
    settle();
    EXPECT_EQ(stored("'[' || OPER || ']'", 2), "[DRN(7)]");
    EXPECT_EQ(f.FerbOps.state(), vh::db::DataSetState::Browse);
    // The dataset still holds "OP_DRAIN" with two spaces of padding, while the table has it
    // without them: writing trims the columns that were not edited as well.
    EXPECT_EQ(f.FerbOps.fieldByName("OP_NAME").asString(), "OP_DRAIN  ") << "names read padded to 10";
    EXPECT_EQ(stored("'[' || OP_NAME || ']'", 2), "[OP_DRAIN]");

    // Column 10, KOS_IMP, is a check box, so it is set through the check state role; Checked is
    // stored as 1.
    ASSERT_TRUE(model->setData(vh::test::recordIndex(*f.tvFerbOps, f.FerbOps, 2, 10), Qt::Checked, Qt::CheckStateRole));
    settle();
    EXPECT_EQ(stored("KOS_IMP", 2), "1");
    EXPECT_FALSE(dm->TrW.isActive()) << "the update object commits";
}

TEST_F(FerbOpsTest, ClearingOneFieldOrEveryVisibleField)
{
    // Puts real values into the row first. KOS_IMP gets 0, which differs from null, so clearing it
    // can be told apart from leaving it unticked.
    prepare({"update S_FERB_OPS set FUR_ID = 3, INV_HNDL = 1, KOS_IMP = 0, PROF_ART = '77' where ID = 1"});
    TfrParams &f = frame();
    // The current cell decides what is cleared: column 5 is FUR_ID. The query turns its null into
    // -1 and shows that INV_HNDL and OPER keep their values.
    f.tvFerbOps->setCurrentIndex(vh::test::recordIndex(*f.tvFerbOps, f.FerbOps, 1, 5));
    f.miClearFieldClick();
    EXPECT_EQ(committed("select coalesce(FUR_ID, -1), INV_HNDL, OPER from S_FERB_OPS where ID = 1").value(0),
              "-1|1|DUB(1)");
    // Here only the current row matters, as the columns are emptied together. The row itself
    // stays, for the count still finds it by its ID.
    f.tvFerbOps->setCurrentIndex(vh::test::recordIndex(*f.tvFerbOps, f.FerbOps, 1, 3));
    f.miClearAllClick();
    EXPECT_EQ(committed("select count(*) from S_FERB_OPS where ID = 1 and OP_NAME is null and OPER is null and "
                        "PROF_ART is null and LR is null and INV_DREN is null and INV_HNDL is null and KOS_IMP is null")
                  .value(0),
              "1");
    EXPECT_EQ(stored("OPER", 2), "DRN(5;30)") << "other rows keep theirs";
}

TEST_F(FerbOpsTest, ThePopupOffersWhatFitsThePlace)
{
    TfrParams &f = frame();
    const QModelIndex cell = vh::test::recordIndex(*f.tvFerbOps, f.FerbOps, 1, 2);
    const QModelIndex group = cell.parent();
    ASSERT_TRUE(group.isValid());
    const QRect groupRect = f.tvFerbOps->visualRect(group);
    // Reads the visible entries from the menu's actions, so the popup never has to be opened.
    auto visible = [&f] {
        QStringList shown;
        for (QAction *a : f.mnFerbOps->actions())
            if (a->isVisible())
                shown << a->text();
        return shown;
    };
    // visualRect() of a group row begins to the right of its expand button, so half an indentation
    // to the left of it hits the button.
    ASSERT_TRUE(f.PreparePopup(QPoint(groupRect.left() - f.tvFerbOps->indentation() / 2, groupRect.center().y())));
    EXPECT_EQ(visible(), QStringList({"Развернуть все", "Свернуть все"}));
    ASSERT_TRUE(f.PreparePopup(f.tvFerbOps->visualRect(cell).center()));
    EXPECT_EQ(visible(), QStringList({"Списки фурнитуры", "Очистить поле", "Очистить все поля"}));
    EXPECT_FALSE(f.PreparePopup(groupRect.center())) << "a group row away from its button";
    EXPECT_FALSE(f.PreparePopup(QPoint(5, f.tvFerbOps->viewport()->height() - 2))) << "the empty area";

    f.miCollapseClick();
    EXPECT_FALSE(f.tvFerbOps->isExpanded(group));
    f.miExpandClick();
    EXPECT_TRUE(f.tvFerbOps->isExpanded(group));
}

TEST_F(FerbOpsTest, TheHardwareListsKeepAComponentOncePerList)
{
    TfrParams &f = frame();
    // Makes operation 1 the current record, from which the dialog's caption takes its name and its
    // OPER text.
    f.FerbOps.locate("ID", Value(1));
    QString caption;
    ui.answerModal(vh::ui::mrOk,
                   [&caption](QObject *form) { caption = static_cast<TfmOperFur *>(form)->windowTitle(); });
    f.miFurListClick();
    EXPECT_EQ(caption, "Фурнитура для операции Дюбель монтажный (DUB(1))");

    // A second dialog, shown without running modally, so that the test can press its buttons
    // repeatedly.
    TfmOperFur d(*dm);
    d.SetOperation(1, "Дюбель монтажный", "DUB(1)");
    d.show();
    const QString rows = "select LIST_N, FUR_ID from S_OPER_FUR where OPER_ID = 1 order by LIST_N, FUR_ID";
    struct Case {
        const char *list;
        std::initializer_list<int32_t> components;
        QStringList stored;
    };
    // The cases build on each other. Selecting 60 and 61 for list 1 adds only 61, since 60 is
    // already there, yet list 2 may take 60 again. An empty list number, list 0 and an empty
    // selection add nothing.
    const Case cases[] = {
        {"1", {60}, {"1|60"}},
        {"1", {60, 61}, {"1|60", "1|61"}},
        {"2", {60}, {"1|60", "1|61", "2|60"}},
        {"", {61}, {"1|60", "1|61", "2|60"}},
        {"0", {61}, {"1|60", "1|61", "2|60"}},
        {"3", {}, {"1|60", "1|61", "2|60"}},
    };
    for (const Case &c : cases) {
        d.cbListN->setEditText(c.list);
        Select(*d.tvComponents, d.Components, c.components);
        d.btAdd->click();
        EXPECT_EQ(committed(rows), c.stored) << c.list;
    }
    EXPECT_EQ(d.Lists.recordCount(), 3);
    EXPECT_TRUE(d.InList(1, 2, 60));
    EXPECT_FALSE(d.InList(1, 3, 60));

    d.tvLists->clearSelection();
    d.btDel->click(); // nothing selected: nothing happens
    // The row's ID is given by the database, so it is looked up; list 2 holds a single row at this
    // point.
    Select(*d.tvLists, d.Lists,
           {static_cast<int32_t>(committed("select ID from S_OPER_FUR where LIST_N = 2").value(0).toInt())});
    d.btDel->click();
    EXPECT_EQ(committed(rows), QStringList({"1|60", "1|61"}));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(FerbOpsTest, AllHardwareListsEveryKindAndAFailedAddSaysSo)
{
    prepare({"update FUR_COMPONENTS set COLOR = 10 where ID in (1, 2, 3)"});
    frame();
    TfmOperFur d(*dm);
    d.SetOperation(2, "Дренажные отверстия", "");
    EXPECT_EQ(d.Components.recordCount(), 5) << "handle, gearbox and the three overlays";
    d.cbFurAll->click();
    EXPECT_EQ(d.Components.recordCount(), 6) << "the hinge as well";

    // The trigger raises an exception on every insert, so the add fails with a real database
    // error.
    prepare({"create exception NO_LISTS 'closed'",
             "create trigger S_OPER_FUR_NO for S_OPER_FUR before insert as begin exception NO_LISTS; end"});
    ui.answer(vh::ui::IdOk);
    Select(*d.tvComponents, d.Components, {2});
    d.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Ошибка добавления записей.");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    // After the failure nothing may be stored and the transaction must be closed, not left open
    // behind the message.
    EXPECT_EQ(committed("select count(*) from S_OPER_FUR").value(0), "0");
    EXPECT_FALSE(dm->TrW.isActive());
}

} // namespace
