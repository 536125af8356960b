// The order's fixed reports in the running designer: made at start-up, and the design window's
// glass reports through the program's dialogs (the glass-unit order sheet and the bead list
// previewed, the ordered-glass choice), the designer started on a demo copy.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/reports/fixed/OrderRep.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/forms/GlsRepParam.h"
#include "designer/reports/forms/PreviewFrm.h"
#include "designer/reports/forms/SaveGlassForm.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/dataset/MemDataSet.h"

#include <QComboBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// Runs the designer through run() and checks what its report objects, dialogs and previews hold
// while the program is up. A test first scripts the answers to the modal dialogs it expects, in
// the order they will open, and then calls the window's command handler directly from the lambda
// that receives the main form. Results are copied into locals captured by reference, because the
// forms may be gone once run() returns; the final expectations read those copies. The glass-sheet
// and bead tests share openWindow for their order and construction, and previewTexts to read the
// prepared page.
class OrderReportsRunTest : public RunningDesigner {
protected:
    // A window of the open order 1001/1 with a white construction of system 1, 1000 x 800.
    static TForm2 *openWindow(TForm1 &form)
    {
        // The bead test inserts its GLASSES row with ORD_ID 77, so the two ids must change
        // together.
        form.State.OrderId = 77;
        form.State.OrderNumber = QStringLiteral("1001/1");
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        auto *window = new TForm2(&form, params);
        TGlassDescr glass;
        glass.IdShtpClr = 1;
        glass.PckTp = 1;
        // Two panes of 4 with one filling of 16 between them; the glass order test expects this as
        // the formula "4 М1- 16 А- 4 И", so a change here changes that text too.
        glass.GlsTp[0] = 1;
        glass.GlsTp[1] = 2;
        glass.GlsSz[0] = glass.GlsSz[1] = 4;
        glass.FlrTp[0] = 1;
        glass.FlrSz[0] = 16;
        window->BlockManager->AddFrame(TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window, 1, 1, glass, 1));
        return window;
    }

    // The texts of the first page the preview window prepared.
    static QStringList previewTexts()
    {
        QStringList texts;
        // Needs at least one prepared page, so it is called from an answerModal callback, while
        // the preview is open.
        for (const TPreparedItem &item : frPrevFrm->Prepared().Pages.at(0).Items)
            if (!item.Text.isEmpty())
                texts << item.Text;
        return texts;
    }
};

TEST_F(OrderReportsRunTest, TheOrderCompositionReportAndItsPreviewLiveWithTheProgram)
{
    ScriptedUi ui;
    bool made = false, drawing = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &) {
                      // Evaluated while the program runs, since the same globals are expected to
                      // be null after run() returns.
                      made = OrderRep && PreviewFrm && PreviewFrm->isWindow() && !PreviewFrm->isVisible();
                      drawing = bool(TOVBase::LoadWinPicture);
                  }),
              0);
    EXPECT_TRUE(made);
    EXPECT_TRUE(drawing) << "the report draws the module's window pictures";
    EXPECT_EQ(OrderRep, nullptr);
    EXPECT_EQ(PreviewFrm, nullptr);
    EXPECT_FALSE(TOVBase::LoadWinPicture);
}

TEST_F(OrderReportsRunTest, TheGlassOrderCommandAsksItsParametersAndPreviewsTheSheetOnOk)
{
    ScriptedUi ui;
    QStringList grid, sheet;
    int previews = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TForm2 *window = openWindow(form);
                      // The handler is called without opening the popup menu, so the menu's Tag
                      // gets its plane by hand.
                      window->FPopupMenu1->Tag = window->BlockFrames().first()->Planes.first();
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          auto *parameters = qobject_cast<TGlsRepParam *>(dialog);
                          // A failed assertion here leaves just this lambda, and the test goes on
                          // with an empty grid.
                          ASSERT_TRUE(parameters);
                          for (int c = 0; c < 4; ++c)
                              grid << parameters->StringGrid1->item(0, c)->text();
                          parameters->ComboBox1->setCurrentIndex(0);
                          // Qt does not emit activated when the index is set from code, so the
                          // user's choice is signalled explicitly.
                          emit parameters->ComboBox1->activated(0);
                      });
                      ui.answerModal(vh::ui::mrOk, [&](QObject *) {
                          ++previews;
                          sheet = previewTexts();
                      });
                      window->N45Click();
                      // Cancelled, nothing is previewed.
                      ui.answerModal(vh::ui::mrCancel);
                      window->N45Click();
                  }),
              0);
    // Stops the test before grid[2] is indexed if the dialog callback did not fill the list.
    ASSERT_EQ(grid.size(), 4);
    EXPECT_EQ(grid[2], QStringLiteral("4 М1- 16 А- 4 И"));
    // Two clicks, one preview: the second click meets the Cancel answer.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Заказ № 1001/1"))) << sheet.join('|').toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("в Стекольный завод"))) << sheet.join('|').toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("4 М1- 16 А- 4 И"))) << sheet.join('|').toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("1 шт."))) << sheet.join('|').toStdString();
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OrderReportsRunTest, TheBeadListCommandPreviewsTheSavedOrdersBeads)
{
    // Inserted before run(), so the pane is already stored when the command asks for the order's
    // beads.
    prepare({"insert into GLASSES (ID, ORD_ID, POS, WIDTH, HEIGHT, CNT, GSZ1, FSZ1, GSZ2) "
             "values (901, 77, 1, 1000, 1500, 3, 4, 16, 4)"});
    ScriptedUi ui;
    QStringList beads;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TForm2 *window = openWindow(form);
                      // Presents the window as having no unsaved changes; the one scripted answer
                      // is for the preview.
                      window->Modified = false;
                      ui.answerModal(vh::ui::mrOk, [&](QObject *) { beads = previewTexts(); });
                      window->ShtapikLstTBClick();
                  }),
              0);
    EXPECT_TRUE(beads.contains(QStringLiteral("Штапики заказа № 1001/1"))) << beads.join('|').toStdString();
    // The expected 1510 is not a stored size: it is 10 more than the inserted HEIGHT of 1500.
    EXPECT_TRUE(beads.contains(QStringLiteral("1510"))) << beads.join('|').toStdString();
}

TEST_F(OrderReportsRunTest, TheOrderedGlassChoiceAnswersOkAsTrue)
{
    ScriptedUi ui;
    std::vector<bool> answers;
    QString shown;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &) {
                      vh::db::MemDataSet rows;
                      // The set gets its columns but no records, so Integer serves even for
                      // FORMULA.
                      for (const char *name : {"ORD", "POS", "FORMULA", "WIDTH", "HEIGHT", "CNT", "WSHOP_DSCR", "TRANS",
                                               "STATE", "TODO", "TODO0", "TODO1", "TODO2"})
                          rows.addFieldDef(name, vh::db::FieldType::Integer);
                      rows.createDataSet();
                      ui.answerModal(vh::ui::mrOk, [&](QObject *form) { shown = form->metaObject()->className(); });
                      ui.answerModal(vh::ui::mrCancel);
                      // The first pass meets the OK answer and yields true, the second meets
                      // Cancel and yields false.
                      for (int i = 0; i < 2; ++i)
                          answers.push_back(DesignDialogs->ChooseOrderedGlassActions(rows));
                  }),
              0);
    EXPECT_EQ(shown, "TSaveGlassForm");
    EXPECT_EQ(answers, std::vector<bool>({true, false}));
}

} // namespace
