/*
 * Opens the sketch editor from a position window and drives it inside the scripted modal answer,
 * while the button's click handler is still running. The profile system and colour ids set on the
 * position must reach the editor, and once a point is drawn each attempt to close has to ask
 * first.
 */
#include "designer/sketch/VHDrawing.h"
#include "designer/sketch/forms/DrawingForm.h"
#include "designer/ui/tests/MainWindowFixture.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class SketchEditorTest : public MainWindowFixture {};

} // namespace

TEST_F(SketchEditorTest, ThePositionsButtonOpensTheEditorWithItsIdsAndClosingADrawnSketchAsks)
{
    TForm2 *position = window(1);
    position->IdProfSys = 12;
    position->IdClr = 34;
    vh::ui::ScriptedUi ui;
    // A failed ASSERT inside the callback leaves only the callback, so this flag shows that the
    // editor was really reached.
    bool opened = false;
    ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
        auto *editor = dynamic_cast<TfmDrawing *>(dialog);
        ASSERT_NE(editor, nullptr);
        opened = true;
        EXPECT_EQ(editor->ProfSysId(), 12);
        EXPECT_EQ(editor->ColorId(), 34);
        editor->AreaMouseDown(Qt::LeftButton, {}, 100, 100);
        editor->tbPoint->click();
        editor->AreaMouseDown(Qt::LeftButton, {}, 150, 120);
        ASSERT_EQ(editor->Drawing().Items().size(), 1u);
        int closed = 0;
        QObject::connect(editor, &QDialog::finished, [&closed] { ++closed; });
        editor->reject();
        EXPECT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(closed, 0) << "No keeps it open";
        editor->accept();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(editor->result(), QDialog::Accepted);
    });
    // The answers go in order: No to reject(), which keeps the editor open, then Yes to accept(),
    // which closes it.
    ui.answer(vh::ui::IdNo).answer(vh::ui::IdYes);
    position->btPackFormulaClick();
    EXPECT_TRUE(opened);
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms()[0].title, QStringLiteral("Эскиз"));
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Эскиз не сохранен в файл. Закрыть окно?"));
}
