// The template buttons frame over a folder of template files, the button-number dialog and the
// decor template choice over the staged sample decor plug-ins.
#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/ui/dialogs/buttons/SetTemplDekorFrm.h"
#include "designer/ui/dialogs/buttons/SetWindButtonFrm.h"
#include "designer/util/DecorPlugIn.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/PlugInTables.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An installation folder with template files: slot 3 only its picture, slot 5 both files, slot 7
// only its data file; the other slots have none.
class TemplateButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        ConstrPath = Folder.path();
        ASSERT_TRUE(QDir().mkpath(Folder.filePath(QStringLiteral("Buttons"))));
        // Olive is see-through; a black square in the middle of each cell is drawn.
        QImage picture(300, 75, QImage::Format_RGB888);
        picture.fill(QColor(128, 128, 0));
        for (int cell = 0; cell < 4; ++cell)
            for (int y = 30; y < 45; ++y)
                for (int x = 30; x < 45; ++x)
                    picture.setPixelColor(cell * 75 + x, y, Qt::black);
        for (const int slot : {3, 5})
            ASSERT_TRUE(picture.save(TemplateFilesOf(ConstrPath, slot).Picture, "BMP"));
        for (const int slot : {5, 7}) {
            QFile data(TemplateFilesOf(ConstrPath, slot).Data);
            ASSERT_TRUE(data.open(QIODevice::WriteOnly));
            data.write("data");
        }
    }
    void TearDown() override
    {
        ConstrPath.clear();
        for (TDekPlugin &slot : DekPlugins)
            slot = TDekPlugin();
    }

    static QToolButton *Button(const TGmtrFrame &frame, int number)
    {
        return frame.FindSpeedButton(QStringLiteral("SpeedButton%1").arg(number));
    }
    static std::vector<int> Shown(const TGmtrFrame &frame, int first, int last)
    {
        std::vector<int> shown;
        for (int n = first; n <= last; ++n)
            if (!Button(frame, n)->isHidden())
                shown.push_back(n);
        return shown;
    }

    QTemporaryDir Folder;
    vh::ui::ScriptedUi Ui;
};

TEST_F(TemplateButtons, SlotsShowWhatTheirFilesHold)
{
    TGmtrFrame frame;
    std::vector<QToolButton *> heard;
    frame.LoadButtons([&heard](QToolButton *sender) { heard.push_back(sender); });
    EXPECT_EQ(Shown(frame, 1, 25), (std::vector<int>{3, 5, 7}));

    struct Case {
        int slot;
        QString caption;
        bool picture;
    };
    for (const Case &c : {Case{3, {}, true}, Case{5, {}, true}, Case{7, QStringLiteral("7"), false}}) {
        SCOPED_TRACE(c.slot);
        QToolButton *button = Button(frame, c.slot);
        EXPECT_EQ(button->text(), c.caption);
        EXPECT_EQ(!button->icon().isNull(), c.picture);
        EXPECT_EQ(TGmtrFrame::SlotOf(button), c.slot);
        // Usable whether or not the data file is there: the choice names the slot's data file.
        heard.clear();
        button->click();
        ASSERT_EQ(heard, std::vector<QToolButton *>{button});
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(frame.Selected, Folder.path() + QStringLiteral("/Buttons/butt_dat%1.dat").arg(c.slot));
        EXPECT_FALSE(frame.SelectedIsShape);
    }
    // The picture's olive is see-through, its drawing is not.
    const QImage up = Button(frame, 3)->icon().pixmap(75, 75).toImage();
    EXPECT_EQ(qAlpha(up.pixel(5, 5)), 0);
    EXPECT_EQ(up.pixelColor(37, 37), QColor(Qt::black));

    // At most one is down; a second click raises it and the owner still hears it.
    EXPECT_FALSE(Button(frame, 3)->isChecked());
    EXPECT_FALSE(Button(frame, 5)->isChecked());
    heard.clear();
    Button(frame, 7)->click();
    EXPECT_FALSE(Button(frame, 7)->isChecked());
    EXPECT_EQ(heard.size(), 1u);
    Button(frame, 5)->click();
    frame.UnpressAll();
    EXPECT_FALSE(Button(frame, 5)->isChecked());
}

TEST_F(TemplateButtons, ButtonNumberDialogOffersEverySlotAndWantsOne)
{
    TSetWindButtonFrm dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Назначение номера кнопки"));
    dialog.Butts->ShowAllTemplateButtons();
    EXPECT_EQ(Shown(*dialog.Butts, 1, 25).size(), 25u);
    QToolButton *free = Button(*dialog.Butts, 12);
    EXPECT_EQ(free->text(), QStringLiteral("12"));

    // OK without a button down says so and stays open.
    Ui.answer(vh::ui::IdOk);
    dialog.Button1->click();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Не выбрано ни одной кнопки!!!"));
    EXPECT_EQ(dialog.result(), vh::ui::mrNone);

    free->click();
    EXPECT_EQ(dialog.Chosen, 12);
    Button(*dialog.Butts, 5)->click();
    EXPECT_EQ(dialog.Chosen, 5);
    Button(*dialog.Butts, 5)->click();
    EXPECT_EQ(dialog.Chosen, -1) << "raised again: nothing chosen";
    Ui.answer(vh::ui::IdOk);
    dialog.Button1->click();
    EXPECT_EQ(Ui.messages().size(), 2);
    free->click();
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), vh::ui::mrOk);
    EXPECT_EQ(dialog.Chosen, 12);
}

TEST_F(TemplateButtons, DecorChoiceOffersUpToTwentyFivePlugInsOfItsType)
{
    // 30 decor entries, a glazing-bar one, then three of a type no plug-in has.
    const QString cross = QStringLiteral(STAGED_PLUGIN_DIR "/cross.dek");
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(LoadDecorPlugIn(cross, DekPlugins[size_t(i)]));
    ASSERT_TRUE(LoadDecorPlugIn(QStringLiteral(STAGED_PLUGIN_DIR "/arch.dek"), DekPlugins[30]));
    ASSERT_EQ(DekPlugins[0].PlugType, 1);
    ASSERT_EQ(DekPlugins[30].PlugType, 2);
    for (int i = 31; i < 34; ++i) {
        ASSERT_TRUE(LoadDecorPlugIn(cross, DekPlugins[size_t(i)]));
        DekPlugins[size_t(i)].PlugType = 3;
    }

    struct Case {
        int32_t type;
        QString caption;
        int shown;
        int firstEntry;
    };
    for (const Case &c : {Case{1, QStringLiteral("Выбор шаблона декора"), 25, 0},
                          Case{2, QStringLiteral("Выбор шаблона шпроса"), 1, 30}, Case{3, QString(), 3, 31}}) {
        SCOPED_TRACE(c.type);
        TSetTemplDekorFrm form;
        std::vector<const TDekPlugin *> heard;
        form.Prepare([&](QToolButton *sender) { heard.push_back(form.GmtrFrame1->DecorOf(sender)); }, c.type);
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_FALSE(form.GmtrFrame1->PageControl1->isTabVisible(0));
        EXPECT_EQ(form.GmtrFrame1->PageControl1->currentIndex(), 1);
        const std::vector<int> shown = Shown(*form.GmtrFrame1, 26, 50);
        ASSERT_EQ(int(shown.size()), c.shown);
        EXPECT_EQ(shown.back(), 25 + c.shown) << "filled from the first button on";
        // A click goes straight to the owner with the entry; the frame keeps no choice.
        Button(*form.GmtrFrame1, 25 + c.shown)->click();
        EXPECT_EQ(heard, std::vector<const TDekPlugin *>{&DekPlugins[size_t(c.firstEntry + c.shown - 1)]});
        EXPECT_TRUE(form.GmtrFrame1->Selected.isEmpty());
        EXPECT_EQ(TGmtrFrame::SlotOf(Button(*form.GmtrFrame1, 26)), 0);
    }
}

} // namespace
