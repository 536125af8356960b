// The diagnostic pictures of a design window in the program's picture window.
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/dialogs/TstImgFrm.h"
#include "designer/ui/tests/MainWindowFixture.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using PictureWindowsTest = MainWindowFixture;

// "Рисунок конструкции" on a block of two constructions: one modal picture window per picture,
// each holding a picture of the typed size and published while it is shown.
TEST_F(PictureWindowsTest, EachPictureGetsAWindowOfItsOwn)
{
    TForm2 *w = window(1);
    for (int i = 0; i < 2; ++i) {
        auto frame = std::make_unique<TMainFrame>();
        frame->OwnerForm = w;
        w->BlockManager->AddFrame(std::move(frame));
    }
    w->BuildDiagnosticControls();
    w->T_ImgW->setText("90");
    w->T_ImgH->setText("70");
    vh::ui::ScriptedUi ui;
    // The window of the previous picture, freed before the next one shows.
    QPointer<QObject> previous;
    for (int i = 0; i < 2; ++i)
        ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
            EXPECT_TRUE(previous.isNull());
            previous = form;
            auto *window = qobject_cast<TTstImgFrm *>(form);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(TstImgFrm, window);
            EXPECT_EQ(window->Image1->pixmap().size(), QSize(90, 70));
        });
    w->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    ASSERT_EQ(ui.forms().size(), 2);
    EXPECT_EQ(ui.forms()[0].title, "TstImgFrm");
    EXPECT_TRUE(previous.isNull());
    EXPECT_EQ(TstImgFrm, nullptr);
    delete w;
}

} // namespace
