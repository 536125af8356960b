/*
 * Drives the dialogs without a user: texts are set directly, mouse and key events are built by
 * hand, and results are collected from the finished signal. Dialogs are shown with open(), which
 * returns at once, so the checks run while the dialog is still up. sendEvent delivers before it
 * returns, so no event loop has to be run.
 */
#include "catalog/forms/PickGridFrm.h"
#include "catalog/forms/SetPassFrm.h"
#include "catalog/forms/XPTaskDialog.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

// One dialog serves all the pairs, so each case starts from the texts the previous one left, and
// the button has to follow both edits.
TEST(SetPassFrm, SaveOnlyForTwoEqualTextsThatAreNotEmpty)
{
    struct Case {
        const char *first;
        const char *second;
        bool enabled;
    } cases[] = {{"", "", false},       {"a", "", false},     {"", "a", false},
                 {"abc", "abd", false}, {"abc", "abc", true}, {"Пароль 1", "Пароль 1", true}};
    TSetPassFrm dialog;
    EXPECT_EQ(dialog.windowTitle(), "Установка пароля");
    EXPECT_EQ(dialog.edPass1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.edPass2->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.btSave->isEnabled());
    // The first pair puts empty text over empty text, which raises no textChanged, so it still
    // checks the state set by the constructor. The last pair covers a space and non-Latin letters.
    for (const Case &c : cases) {
        dialog.edPass1->setText(QString::fromUtf8(c.first));
        dialog.edPass2->setText(QString::fromUtf8(c.second));
        EXPECT_EQ(dialog.btSave->isEnabled(), c.enabled) << c.first << " / " << c.second;
    }
}

namespace {

// A task dialog with three command panels of Tags 0, 5 and 7, each with a label.
class TaskDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int tag : {0, 5, 7}) {
            // The panel must be a direct child of the dialog, since the highlight code looks no
            // deeper for the other panels.
            auto *panel = new QFrame(&dialog);
            panel->setProperty("Tag", tag);
            new QLabel(QString::number(tag), panel);
            dialog.BindCommandPanel(panel);
            // Positions differ from Tags: panels[0], panels[1] and panels[2] carry 0, 5 and 7.
            panels << panel;
        }
        dialog.open();
        QObject::connect(&dialog, &QDialog::finished, [this](int result) { results << result; });
    }

    void move(QFrame *panel)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        // The dialog's event filter sees the event before the panel does, which is the route a
        // real move takes.
        QApplication::sendEvent(panel, &event);
    }

    void click(QFrame *panel)
    {
        // The released button is named as the cause, while the set of buttons still held is empty,
        // as in a real release.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    }

    static QColor labelColour(QFrame *panel)
    {
        return panel->findChild<QLabel *>()->palette().color(QPalette::WindowText);
    }

    // Owns the panels as their Qt parent; the list below only points to them.
    TXPTaskDialog dialog;
    QList<QFrame *> panels;
    QList<int> results;
};

} // namespace

TEST_F(TaskDialogTest, OnePanelIsRaisedWithBlueLabelsUnderTheMouse)
{
    // Going from 0 to 2 and back to 1 checks that the old highlight is removed in both directions.
    // The repeated 1 takes the early return in pnItemMouseMove and must change nothing.
    for (int hot : {0, 2, 1, 1}) {
        move(panels[hot]);
        EXPECT_EQ(dialog.HotItem, panels[hot]);
        for (int i = 0; i < panels.size(); ++i) {
            const bool raised = i == hot;
            // Shape and shadow are tested together because a panel that loses the highlight goes
            // back to NoFrame but keeps its Raised shadow.
            EXPECT_EQ(panels[i]->frameShape() != QFrame::NoFrame && panels[i]->frameShadow() == QFrame::Raised, raised);
            EXPECT_EQ(labelColour(panels[i]), raised ? QColor(0, 0, 255) : QColor(0, 0, 128)) << hot << " " << i;
        }
    }
    EXPECT_FALSE(dialog.imArrow->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.DefaultResult, 0);
}

TEST_F(TaskDialogTest, APanelClosesWithItsTagAndTag0DoesNot)
{
    // finished is emitted only through done(), so an empty list shows that Tag 0 did not get that
    // far.
    click(panels[0]);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    click(panels[2]);
    EXPECT_EQ(results, QList<int>{7});
}

TEST_F(TaskDialogTest, EnterGivesTheDefaultResultOrCancel)
{
    struct Case {
        int defaultResult;
        bool enterCancels;
        QList<int> results;
    } cases[] = {{0, false, {}}, {6, false, {6}}, {6, true, {vh::ui::mrCancel}}, {0, true, {vh::ui::mrCancel}}};
    for (const Case &c : cases) {
        // The list gathers results over the whole test, so it is emptied to compare one case at a
        // time.
        results.clear();
        // A case that gave a result has closed the dialog, so it is opened again before the next
        // key.
        dialog.open();
        dialog.DefaultResult = c.defaultResult;
        dialog.EnterCancels = c.enterCancels;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        EXPECT_EQ(results, c.results) << c.defaultResult << " " << c.enterCancels;
    }
}

TEST(PickGridFrm, ADoubleClickPicksTheRow)
{
    TForm2 picker;
    EXPECT_EQ(picker.windowTitle(), "Form2");
    EXPECT_TRUE(picker.btOk->isDefault());
    QStandardItemModel rows(3, 1);
    picker.DBGrid1->setModel(&rows);
    QList<int> results;
    QObject::connect(&picker, &QDialog::finished, [&](int result) { results << result; });
    picker.open();
    // The signal is raised directly, without a mouse press, so this checks that the dialog closes
    // and not which row becomes current.
    emit picker.DBGrid1->doubleClicked(rows.index(1, 0));
    EXPECT_EQ(results, QList<int>{vh::ui::mrOk});
    picker.open();
    picker.btCancel->click();
    // The results add up over both openings: the first ended with OK, the second with 0, which is
    // QDialog::Rejected.
    EXPECT_EQ(results, (QList<int>{vh::ui::mrOk, 0}));
}
