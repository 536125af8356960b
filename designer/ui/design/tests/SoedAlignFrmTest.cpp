/*
 * Drives the dialog that gathers connector pieces and splits their total width into a left and a
 * right shift, and the smaller dialog that turns a size or a number into a piece count. The first
 * fixture swaps the connector profiles in a test database, builds the dialog on it and works its
 * widgets; what comes out is read from the grid, the two shift editors and GetPieces. Modal
 * windows are answered by script, so an answer has to be queued before the call that opens the
 * window. The second fixture needs no database and works the count form directly.
 */
#include "designer/ui/design/block/SoedAlignFrm.h"
#include "designer/ui/design/block/SoedCntFrm.h"

#include "designer/data/tests/LookupFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// System 1 of the demo database with three connector profiles for windows in place of the demo's:
// 5000 "Соединитель 30" (30 mm) and 5001 "Доборник 40" (40 mm) in white, a main colour, and 5002,
// the 30 mm connector in golden oak, made not a main colour here.
class SoedAlignFrmTest : public vh::test::LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // Clearing type 16 first leaves the three rows inserted below as the whole list for that
        // type. The row counts 2 and 3 expected by the tests rest on this.
        QStringList rows{QStringLiteral("DELETE FROM COMPATIBLE1 WHERE PROF_TP_ID = 16"),
                         QStringLiteral("UPDATE PROF_SYS_COLORS SET MAIN = 'N' WHERE PROF_SYS_ID = 1 AND COLOR_ID = 2")};
        // Each string fills the first four columns of the PROFILE insert: ID, GABAR, DESCR and
        // COLOR_ID. The colour, 1 or 2, decides whether the row passes the filter on main colours.
        const char *profiles[] = {"5000, 30, 'Соединитель 30', 1", "5001, 40, 'Доборник 40', 1",
                                  "5002, 30, 'Соединитель 30', 2"};
        for (int i = 0; i < 3; ++i) {
            rows << QString("INSERT INTO PROFILE (ID, GABAR, DESCR, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE) "
                            "VALUES (%1, 1, 1, 1000, 'PROF', 0)")
                        .arg(profiles[i]);
            // The first arg() replaces both places of %1, so one number serves as the row's ID and
            // as PROF_ID; the second fills SRT. With i = 1 the row is 5001 with sort key 1, which
            // is why the tests find 5001 in row 1 of the list.
            rows << QString("INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) "
                            "VALUES (%1, 1, 1, 16, %1, %2)")
                        .arg(5000 + i)
                        .arg(i);
        }
        prepare(rows);
        linked();
        dialog = std::make_unique<TSoedAlignFrm>(*base);
        dialog->show();
    }
    void TearDown() override
    {
        // The dialog was built on *base, so it has to go before the base fixture is taken down.
        dialog.reset();
        LookupFixture::TearDown();
    }

    // Reads back a parameter of the compatibility query, which shows what filter the dialog has
    // set last.
    int param(const char *name) const { return base->LocCompat.param(QLatin1String(name)).asInt(); }
    int compatRows() const { return dialog->gdSoed->model()->rowCount(); }

    // A double click on a row of the profile list, the count dialog answered with count (none: cancelled).
    void addPiece(int row, std::optional<int> count)
    {
        // The count dialog runs inside the doubleClicked signal, and emit returns after it has
        // closed. The answer therefore has to be waiting before the signal is sent.
        if (count)
            ui.answerModal(vh::ui::mrOk, [c = *count](QObject *form) {
                // The cast also proves that the window being answered is the count dialog. A
                // failed ASSERT leaves just this lambda, not the test.
                auto *cnt = qobject_cast<TSoedCntFrm *>(form);
                ASSERT_NE(cnt, nullptr);
                cnt->Numb->setValue(c);
            });
        else
            ui.answerModal(vh::ui::mrCancel);
        const QModelIndex index = dialog->gdSoed->model()->index(row, 0);
        // A real double click makes the row current before it is reported, so the same order is
        // kept here. Emitting the signal directly spares the test any mouse coordinates.
        dialog->gdSoed->setCurrentIndex(index);
        emit dialog->gdSoed->doubleClicked(index);
    }
    // The 30 mm connector twice and the 40 mm extension once.
    void load(double offset, TGeoPoint normal, const QString &firstDescr = QStringLiteral("Соединитель 30"))
    {
        // The total is 2 × 30 + 40 = 100, so an offset of 0 gives the shifts 50 and 50. Most
        // expectations below start from these numbers.
        dialog->LoadPieces({piece(firstDescr, 5000, 30, 2), piece("Доборник 40", 5001, 40, 1)}, offset, normal);
    }
    static TDescrSoedBlock piece(const QString &descr, int32_t id, double width, int32_t count)
    {
        TDescrSoedBlock p;
        p.Descr = descr;
        p.ProfId = id;
        p.Width = width;
        p.Count = count;
        return p;
    }
    // A right click on a row of the piece grid (-1: below the rows).
    void rightClick(int row)
    {
        QTableWidget *grid = dialog->SInfo;
        const int last = grid->rowCount() - 1;
        // A row is hit 2 pixels below its top edge; -1 gives a point 2 pixels below the bottom of
        // the last row. The grid must have at least one row for this, which the dialog keeps even
        // when it has no pieces.
        const int y =
            row < 0 ? grid->rowViewportPosition(last) + grid->rowHeight(last) + 2 : grid->rowViewportPosition(row) + 2;
        emit grid->customContextMenuRequested(QPoint(5, y));
    }
    QString cell(int row, int column) const
    {
        // A cell that was never filled has no item and reads as an empty text, the same as a
        // cleared one.
        const QTableWidgetItem *item = dialog->SInfo->item(row, column);
        return item ? item->text() : QString();
    }
    // Left and right add up to the total in the calls below, also when one of them is negative, as
    // with -25 and 125 for 100.
    void expectShifts(int total, int left, int right) const
    {
        EXPECT_EQ(dialog->AllWidthT->text(), QString::number(total));
        EXPECT_EQ(dialog->LeftShift->value(), left);
        EXPECT_EQ(dialog->RightShift->value(), right);
    }

    // Tests with several cases assign a new dialog here. The new one is built before the old one
    // is destroyed, and it is not shown.
    std::unique_ptr<TSoedAlignFrm> dialog;
};

TEST_F(SoedAlignFrmTest, PrepareListsTheConnectorProfilesOfTheSystemInMainColours)
{
    EXPECT_TRUE(dialog->Prepare(1, 1, 5001, {0, 0}, {1000, 0}));
    EXPECT_EQ(param("PROF_SYS"), 1);
    EXPECT_EQ(param("PROF_TYPE"), 16);
    EXPECT_EQ(param("WIN_TYPE"), 1);
    EXPECT_EQ(param("COLOR_ID"), 1);
    EXPECT_EQ(param("NOT_MAIN"), 0);
    // The golden oak profile 5002 is left out, as SetUp made its colour not main. Row 1 below is
    // 5001, the id passed as the third argument.
    EXPECT_EQ(compatRows(), 2);
    EXPECT_EQ(dialog->gdSoed->currentIndex().row(), 1) << "stands on the given profile";
    EXPECT_FALSE(dialog->cbBaseColors->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->Centered->isChecked());
    // The grid starts with one empty row, which the first added piece fills instead of getting a
    // row of its own.
    EXPECT_EQ(dialog->SInfo->rowCount(), 1);
    EXPECT_EQ(dialog->SInfo->columnWidth(0), 300);
    EXPECT_EQ(dialog->SInfo->columnWidth(1), 40);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SoedAlignFrmTest, PrepareWithoutCompatibleProfilesAnswersFalseAfterTheModulesMessage)
{
    // SetUp left compatibility rows for system 1 only, so system 7 finds none and Prepare reports
    // it in a message box. Without a queued answer that box would have nothing to close it.
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(dialog->Prepare(7, 1, -1, {0, 0}, {1000, 0}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Отсутствуют настройки совместимости для системы профиля №7");
}

TEST_F(SoedAlignFrmTest, ShowingAllColoursOffersMainOnesAndRequeriesTheList)
{
    ASSERT_TRUE(dialog->Prepare(1, 1, -1, {0, 0}, {1000, 0}));
    dialog->cbAllColors->click();
    EXPECT_TRUE(dialog->cbBaseColors->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->cbBaseColors->isChecked());
    // -1 lifts the limit to one colour, yet the list stays at 2 rows while NOT_MAIN is 0: golden
    // oak is still shut out as not a main colour. Unchecking the second box sets NOT_MAIN to 1 and
    // brings in the third row.
    EXPECT_EQ(param("COLOR_ID"), -1);
    EXPECT_EQ(param("NOT_MAIN"), 0);
    EXPECT_EQ(compatRows(), 2);
    dialog->cbBaseColors->click();
    EXPECT_EQ(param("COLOR_ID"), -1);
    EXPECT_EQ(param("NOT_MAIN"), 1);
    EXPECT_EQ(compatRows(), 3);
    EXPECT_EQ(param("PROF_TYPE"), 16);
}

TEST_F(SoedAlignFrmTest, PiecesAddedFromTheListAreCountedAndCentred)
{
    ASSERT_TRUE(dialog->Prepare(1, 1, -1, {0, 0}, {1000, 0}));
    addPiece(0, 2);
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms()[0].formClass, "TSoedCntFrm");
    EXPECT_EQ(ui.forms()[0].title, "Количество элементов");
    EXPECT_EQ(dialog->SInfo->rowCount(), 1) << "the empty first row is taken";
    // Two pieces of 30 make 60, halved into 30 and 30. The later piece of 40 raises the total to
    // 100 and, with centring still on, both shifts to 50.
    expectShifts(60, 30, 30);
    addPiece(1, std::nullopt);
    EXPECT_EQ(dialog->SInfo->rowCount(), 1) << "cancelled";
    addPiece(1, 1);
    ASSERT_EQ(dialog->SInfo->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), "Соединитель 30");
    EXPECT_EQ(cell(0, 1), "2");
    EXPECT_EQ(cell(1, 0), "Доборник 40");
    EXPECT_EQ(cell(1, 1), "1");
    expectShifts(100, 50, 50);

    // The sevens are there to be overwritten: with equal shifts GetPieces has to write zeros into
    // both the direction and the offset, not leave them alone.
    TGeoPoint dir{7, 7};
    double offset = 7;
    const std::vector<TDescrSoedBlock> pieces = dialog->GetPieces(dir, offset);
    // The grid's two columns give a name and a count, but the pieces also have to carry the
    // profile id and width of the list row they were added from.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].Descr, "Соединитель 30");
    EXPECT_EQ(pieces[0].ProfId, 5000);
    EXPECT_EQ(pieces[0].Width, 30);
    EXPECT_EQ(pieces[0].Count, 2);
    EXPECT_EQ(pieces[1].ProfId, 5001);
    EXPECT_EQ(pieces[1].Width, 40);
    EXPECT_EQ(pieces[1].Count, 1);
    EXPECT_EQ(pieces[1].ConstrFlag, 0);
    EXPECT_EQ(offset, 0) << "equal shifts";
    EXPECT_EQ(dir.X, 0);
    EXPECT_EQ(dir.Y, 0);
    dialog->btOK->click();
    EXPECT_EQ(dialog->result(), vh::ui::mrOk);
}

TEST_F(SoedAlignFrmTest, TheOffsetDirectionIsTheAxisOfTheNormal)
{
    struct Case {
        TGeoPoint normal;
        TGeoPoint dir;
    };
    // A normal along an axis gives that axis with a positive sign, whichever way the normal
    // points. The slanting (0.6, 0.8) gives (0, 0), while the offset is still worked out.
    const Case cases[] = {
        {{1, 0}, {1, 0}}, {{-1, 0}, {1, 0}}, {{0, 1}, {0, 1}}, {{0, -1}, {0, 1}}, {{0.6L, 0.8L}, {0, 0}},
    };
    for (const Case &c : cases) {
        // The label is 10·X + Y, which differs for the five normals: 10, -10, 1, -1 and 6.8.
        SCOPED_TRACE(double(c.normal.X * 10 + c.normal.Y));
        dialog = std::make_unique<TSoedAlignFrm>(*base);
        load(0, c.normal);
        expectShifts(100, 50, 50);
        dialog->Lefted->click();
        EXPECT_FALSE(dialog->Centered->isChecked());
        expectShifts(100, 100, 0);
        TGeoPoint dir;
        double offset = 0;
        EXPECT_EQ(dialog->GetPieces(dir, offset).size(), 2u);
        // The offset is half the total less the left shift: 50 - 100 = -50.
        EXPECT_EQ(offset, -50);
        EXPECT_EQ(dir.X, c.dir.X);
        EXPECT_EQ(dir.Y, c.dir.Y);
    }
    // Prepare keeps the normal of the picked line: a vertical one, for the x axis.
    dialog = std::make_unique<TSoedAlignFrm>(*base);
    // The picked line runs straight down at x = 500, so its normal lies along x. One piece of 40
    // aligned to the right has a left shift of 0, and the offset is 20 - 0 = 20.
    ASSERT_TRUE(dialog->Prepare(1, 1, -1, {500, 0}, {500, 800}));
    addPiece(1, 1);
    dialog->Righted->click();
    TGeoPoint dir;
    double offset = 0;
    dialog->GetPieces(dir, offset);
    EXPECT_EQ(offset, 20);
    EXPECT_EQ(dir.X, 1);
    EXPECT_EQ(dir.Y, 0);
}

TEST_F(SoedAlignFrmTest, AlignmentBoxesExcludeEachOtherAndUncheckingDoesNothing)
{
    load(0, {1, 0});
    QCheckBox *boxes[] = {dialog->Lefted, dialog->Centered, dialog->Righted};
    // The steps run on one dialog and each starts from the state the last one left, so their order
    // matters. The third clicks the box the second has checked, which unchecks it and leaves no
    // box on.
    const struct {
        int box;
        bool lefted, centered, righted;
        int left, right;
    } steps[] = {
        {2, false, false, true, 0, 100},
        {0, true, false, false, 100, 0},
        {0, false, false, false, 100, 0}, // unchecked: the shifts stay
        {1, false, true, false, 50, 50},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(&s - steps);
        boxes[s.box]->click();
        EXPECT_EQ(dialog->Lefted->isChecked(), s.lefted);
        EXPECT_EQ(dialog->Centered->isChecked(), s.centered);
        EXPECT_EQ(dialog->Righted->isChecked(), s.righted);
        expectShifts(100, s.left, s.right);
    }
}

TEST_F(SoedAlignFrmTest, EachShiftEditorSetsTheOtherToTheRestOfTheWidth)
{
    load(0, {0, 1});
    // Setting 30 on the left leaves 100 - 30 = 70 on the right, and setting 10 on the right then
    // leaves 90 on the left. The editor that was set has to keep its value while the other
    // follows.
    dialog->LeftShift->setValue(30);
    expectShifts(100, 30, 70);
    dialog->RightShift->setValue(10);
    expectShifts(100, 90, 10);
    TGeoPoint dir;
    double offset = 0;
    dialog->GetPieces(dir, offset);
    EXPECT_EQ(offset, 50 - 90);
    EXPECT_EQ(dir.Y, 1);
}

TEST_F(SoedAlignFrmTest, LoadedOffsetsComeBackFromGetPieces)
{
    // The left shift is half the total less the truncated offset: 20.9 counts as 20, and 50 - 20 =
    // 30. An offset of 75 goes past the edge and gives 50 - 75 = -25, which the editors must
    // accept.
    const struct {
        double offset;
        int left, right;
    } cases[] = {{0, 50, 50}, {-50, 100, 0}, {20, 30, 70}, {20.9, 30, 70}, {75, -25, 125}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        dialog = std::make_unique<TSoedAlignFrm>(*base);
        load(c.offset, {1, 0});
        expectShifts(100, c.left, c.right);
        TGeoPoint dir;
        // 99 shows that GetPieces writes the offset in each case, the one of 0 included.
        double offset = 99;
        dialog->GetPieces(dir, offset);
        EXPECT_EQ(offset, int(c.offset));
    }
}

TEST_F(SoedAlignFrmTest, TheTotalIsTruncatedAfterEachRowAndHeldInRange)
{
    // The sum is cut to a whole number after each row: 30.5 becomes 30, and 30 + 0.5 is cut to 30
    // again, where adding first would give 31. Cutting goes towards zero, so -10.5 counts as -10.
    // A huge width is held at 1000000000, and one that is not a number adds nothing.
    const struct {
        double first, second;
        int total;
    } cases[] = {
        {30.6, 40.6, 30 + 40}, {30.5, 0.5, 30}, {-10.5, 40, -10 + 40}, {1e300, 40, 1000000000}, {std::nan(""), 40, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        dialog = std::make_unique<TSoedAlignFrm>(*base);
        dialog->LoadPieces({piece("a", 5000, c.first, 1), piece("b", 5001, c.second, 1)}, 0, {1, 0});
        expectShifts(c.total, c.total / 2, c.total - c.total / 2);
    }
}

TEST_F(SoedAlignFrmTest, EditingARowsCountRecomputesTheWidth)
{
    // The loaded name differs on purpose from the one the database has for profile 5000, so that a
    // fresh read can be told from a kept text.
    load(0, {1, 0}, "старое название");
    // The right click picks the row that the menu's actions N1 and N2 work on, so it has to come
    // before either is triggered.
    rightClick(0);
    EXPECT_TRUE(dialog->DelMenu->isVisible());
    // trigger() runs an action without closing the popup, so the test hides the menu itself.
    dialog->DelMenu->hide();
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *cnt = qobject_cast<TSoedCntFrm *>(form);
        // The count dialog opens at one piece, 1 × 30, although the row holds two. Confirming it
        // replaces the row's count and does not add to it.
        EXPECT_EQ(cnt->OutSize->text(), "30");
        cnt->Numb->setValue(3);
    });
    dialog->N1->trigger();
    EXPECT_EQ(cell(0, 0), "Соединитель 30") << "the description is read again";
    EXPECT_EQ(cell(0, 1), "3");
    // 3 × 30 + 40 = 130, shared equally.
    expectShifts(130, 65, 65);

    ui.answerModal(vh::ui::mrCancel);
    dialog->N1->trigger();
    EXPECT_EQ(cell(0, 1), "3");
    expectShifts(130, 65, 65);
}

TEST_F(SoedAlignFrmTest, DeletingRowsKeepsOneEmptyRowAndOkThenCancels)
{
    load(0, {1, 0});
    rightClick(-1);
    EXPECT_FALSE(dialog->DelMenu->isVisible()) << "below the rows";
    // The click below the rows picked nothing, so deleting has to leave both rows in place.
    dialog->N2->trigger();
    EXPECT_EQ(dialog->SInfo->rowCount(), 2);

    rightClick(0);
    dialog->DelMenu->hide();
    dialog->N2->trigger();
    ASSERT_EQ(dialog->SInfo->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "Доборник 40");
    expectShifts(40, 20, 20);

    rightClick(0);
    dialog->DelMenu->hide();
    // The last row is emptied instead of removed, so the grid still has a row for the next piece
    // to fill.
    dialog->N2->trigger();
    ASSERT_EQ(dialog->SInfo->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(cell(0, 1), "");
    expectShifts(0, 0, 0);
    // With no pieces GetPieces returns an empty list and leaves the caller's offset of 5 as it
    // was, unlike the case of equal shifts, where it writes 0.
    TGeoPoint dir{3, 4};
    double offset = 5;
    EXPECT_TRUE(dialog->GetPieces(dir, offset).empty());
    EXPECT_EQ(offset, 5);
    // OK without any piece closes the dialog as cancelled.
    dialog->btOK->click();
    EXPECT_EQ(dialog->result(), vh::ui::mrCancel);
}

class SoedCntFrmTest : public ::testing::Test {
protected:
    void SetUp() override { form.show(); }
    TSoedCntFrm form;
};

TEST_F(SoedCntFrmTest, TheCountOrTheSizeEditorIsEnabled)
{
    form.Prepare(100);
    EXPECT_EQ(form.Count(), 1);
    EXPECT_EQ(form.OutSize->text(), "100");
    EXPECT_EQ(form.OutCnt->text(), "1");
    QWidget *sizeSide[] = {form.Sz, form.Less, form.High, form.lbMm};
    // The form is switched to the size side first and back to the number side last. The checks on
    // Numb after the loop need it to end that way.
    for (bool sized : {true, false}) {
        (sized ? form.Sized : form.Numbed)->click();
        EXPECT_EQ(form.Numb->isEnabled(), !sized);
        for (QWidget *w : sizeSide)
            EXPECT_EQ(w->isEnabled(), sized) << w->objectName().toStdString();
    }
    form.Numb->setValue(4);
    EXPECT_EQ(form.Count(), 4);
    EXPECT_EQ(form.OutSize->text(), "400");
    EXPECT_EQ(form.OutCnt->text(), "4");
    // The number editor holds its value at 100, so 500 comes out as 100.
    form.Numb->setValue(500);
    EXPECT_EQ(form.Count(), 100) << "at most 100";
}

TEST_F(SoedCntFrmTest, ASizeGivesTheCountJustUnderOrJustOverIt)
{
    form.Prepare(100);
    form.Sized->click();
    // Selecting the text makes the typed digits replace whatever the field held.
    form.Sz->selectAll();
    QTest::keyClicks(form.Sz, "1000");
    EXPECT_EQ(form.Count(), 10);
    EXPECT_EQ(form.OutSize->text(), "1000");
    EXPECT_EQ(form.OutCnt->text(), "10");
    form.High->click();
    // 1000 / 100 is exactly 10, and High still gives 11: it takes the whole quotient plus one and
    // does not stop at an exact fit. Less gives the quotient itself.
    EXPECT_EQ(form.Count(), 11);
    EXPECT_EQ(form.OutSize->text(), "1100");
    EXPECT_EQ(form.OutCnt->text(), "11");
    form.Less->click();
    EXPECT_EQ(form.Count(), 10);
    form.Sz->clear();
    // An emptied field keeps the last count instead of falling back to 0 or 1.
    EXPECT_EQ(form.Count(), 10) << "nothing to read";
    form.btOK->click();
    EXPECT_EQ(form.result(), vh::ui::mrOk);
}

TEST_F(SoedCntFrmTest, OnlyDigitsReachTheSizeField)
{
    form.Prepare(100);
    form.Sized->click();
    form.Sz->clear();
    QTest::keyClicks(form.Sz, "1a2-");
    // The Cyrillic letter is sent as an event carrying its own text, to show that the field goes
    // by the character typed.
    QTest::sendKeyEvent(QTest::Click, form.Sz, Qt::Key_unknown, QStringLiteral("б"), Qt::NoModifier);
    QTest::keyClicks(form.Sz, "3 .");
    EXPECT_EQ(form.Sz->text(), "123");
    QApplication::clipboard()->setText("45x");
    // A paste holding a letter is refused whole; its digits are not picked out, or the field would
    // read 12345 already here.
    form.Sz->paste();
    EXPECT_EQ(form.Sz->text(), "123") << "pasted text with a letter";
    QApplication::clipboard()->setText("45");
    form.Sz->paste();
    EXPECT_EQ(form.Sz->text(), "12345");
    // 12345 / 100 is cut to 123. A count found from a size may pass 100, the limit of the number
    // editor.
    EXPECT_EQ(form.Count(), 123);
}

TEST_F(SoedCntFrmTest, NothingIsComputedWithoutAnElementSize)
{
    // A size of 0 leaves nothing to divide by, so the count stays at 1 whatever is typed or
    // chosen, and the total shown is 1 × 0 = 0.
    form.Prepare(0);
    form.Sized->click();
    QTest::keyClicks(form.Sz, "1000");
    form.High->click();
    EXPECT_EQ(form.Count(), 1);
    EXPECT_EQ(form.OutSize->text(), "0");
    EXPECT_EQ(form.OutCnt->text(), "1");
}

} // namespace
