/*
 * Drives the diagnostic controls of a TForm2 through scripted dialogs and checks what comes out:
 * codes, angles, stream and DXF files, drawing switches, segment lists, pictures and a structure
 * view. The fixture builds a window with its controls, tests add rectangles through the window's
 * block manager, and a dialog's answer is queued before the command that asks for it. Commands on
 * one element read it from the Tag of PopupMenu1, so a test sets that first. Files are read back
 * from a temporary folder, while NoteDialogs collects pictures and captions. DrawBarsSwitch
 * outlives the windows, so the fixture's destructor sets it back.
 */
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/ImpostDraw.h"
#include "designer/model/bar/PictureTransform.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/dialogs/DebugInf.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The glass-comment dialog answering with a fixed note, noting the caption it was given; the
// open dialog answering with a fixed file; the image form keeping what it was shown.
struct NoteDialogs final : TDesignDialogs {
    std::optional<QString> GlassComment(const QString &caption) override
    {
        // Noted even when Note is empty, so a test can tell a dialog that was declined from one
        // that never came.
        Captions << caption;
        return Note;
    }
    std::optional<QString> ChooseFile(const QString &) override { return File; }
    void ShowImage(const QImage &image) override { Images.push_back(image); }
    std::optional<QString> Note;
    QStringList Captions;
    std::optional<QString> File;
    std::vector<QImage> Images;
};

// Whether the picture holds anything but white.
bool Drawn(const QImage &image)
{
    // QImage::pixel gives alpha and colour together, so only opaque white counts as blank and a
    // transparent pixel counts as drawn. An image without pixels gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFF)
                return true;
    return false;
}

// A window holding two rectangles, with its scripted dialogs and a folder for its files.
struct DiagnosticsTest : testing::Test {
    DiagnosticsTest()
    {
        // Set before the window is made, so that it starts without a construction and holds just
        // those added by AddRectangle; the stream test relies on a count of exactly two.
        Main.NoFirst = true;
        Main.Draw = &Draw;
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        window = std::make_unique<TForm2>(nullptr, params, &Dialogs);
        // The window is not shown here, so the controls that would come with the debug group's
        // showing are asked for directly.
        window->BuildDiagnosticControls();
    }
    ~DiagnosticsTest() override
    {
        window.reset();
        // Set after the window is gone, so the switch ends true whatever a test or the window's
        // destruction did to it, and the next test starts with bars drawn.
        DrawBarsSwitch = true;
    }
    TMainFrame *AddRectangle(double w, double h)
    {
        // The block manager takes over the construction. The pointer returned is borrowed, found
        // as the last of the block's list, and is good only while this window keeps the
        // construction.
        window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(w, h, 1, 0, 0, 1, window.get(), 1, 1, TGlassDescr{}, 1));
        return window->BlockFrames().last();
    }
    // The save dialog answers OK with that file.
    void ChooseFile(const QString &name)
    {
        // Only queues the answer: the lambda runs later, when the modal form comes up, so it holds
        // the name by value. The cast requires that next modal form to be a QFileDialog.
        Ui.answerModal(vh::ui::mrOk, [name](QObject *form) { static_cast<QFileDialog *>(form)->selectFile(name); });
    }
    void Click(QButtonGroup *group, const char *text)
    {
        // Compares the whole text and presses the first match. If no button matches, the fatal
        // failure ends this helper but not the test that called it.
        for (QAbstractButton *b : group->buttons())
            if (b->text() == QString::fromUtf8(text))
                return b->click();
        FAIL() << text;
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    vh::ui::ScriptedUi Ui;
    TDirectDraw Draw;
    NoteDialogs Dialogs;
    QTemporaryDir Dir;
    // Declared last, so it would also be destroyed first, before the main window, drawing object
    // and dialogs it was given pointers to.
    std::unique_ptr<TForm2> window;
};

} // namespace

TEST_F(DiagnosticsTest, MillingCodeIsTheSumOfTheFiveGroups)
{
    struct Case {
        const char *items[5];
        const char *code;
    };
    const Case cases[] = {
        {{"Створка", "Низ", "Внутренняя", "Вертикальная", "Створка"}, "661"},
        {{"Вн. доборник", "Левая", "Наружная", "Горизонтальная", "Глухарь"}, "3082"},
    };
    QButtonGroup *groups[] = {window->RadioGroup1, window->RadioGroup2, window->RadioGroup3, window->RadioGroup4,
                              window->RadioGroup5};
    // Both cases run in the same window, so a choice in the second must replace its group's part
    // from the first and not be added to it; the code is read only after all five groups are set.
    for (const Case &c : cases) {
        for (int g = 0; g < 5; ++g)
            Click(groups[g], c.items[g]);
        EXPECT_EQ(window->E_FrezPrm->text(), QString::fromLatin1(c.code));
    }
    // The parts are the process's: another window adds its choice to them.
    TDesignParams params;
    TForm2 other(nullptr, params, nullptr);
    other.BuildDiagnosticControls();
    Click(other.RadioGroup1, "Импост");
    // Only the first group is pressed here, and the other four parts remain from the 3082 case.
    // Going from 3082 to 1034 means the two choices of the first group differ by 2048.
    EXPECT_EQ(other.E_FrezPrm->text(), QStringLiteral("1034"));
}

TEST_F(DiagnosticsTest, AngleCalculatorMeasuresFromPlusYInDegrees)
{
    struct Case {
        const char *ax, *ay, *bx, *by, *angle;
    };
    // The third case reads as (5, 0) to (5, -3), straight down, hence 180. In the last both points
    // are (0, 0), and a line of no length gives 0.
    const Case cases[] = {
        {"0", "0", "0", "10", "0"},
        {"0", "0", "0", "-10", "180"},
        {" 5мм", "x", "5", "-3", "180"}, // leading integers; no number reads 0
        {"", "", "", "", "0"},
    };
    for (const Case &c : cases) {
        // Edit1 and Edit3 hold the first point's X and Y, Edit4 and Edit5 the second's, and Edit6
        // receives the result.
        window->Edit1->setText(QString::fromUtf8(c.ax));
        window->Edit3->setText(QString::fromUtf8(c.ay));
        window->Edit4->setText(QString::fromUtf8(c.bx));
        window->Edit5->setText(QString::fromUtf8(c.by));
        window->Button5Click();
        EXPECT_EQ(window->Edit6->text(), QString::fromLatin1(c.angle)) << c.bx << "," << c.by;
    }
}

TEST_F(DiagnosticsTest, WriteToFileWritesTheBlockFormOfTheDesignStream)
{
    const TMainFrame *first = AddRectangle(1000, 800);
    const TMainFrame *second = AddRectangle(600, 400);
    // The file must hold the number 9, the count of constructions, then the constructions in block
    // order. Their bytes come from the same SaveToStream, so the check pins this framing and
    // order, not the inner layout of a construction.
    QByteArray expected;
    vh::bin::BinaryWriter out(&expected);
    out.i32(9);
    out.i32(2);
    first->SaveToStream(out);
    second->SaveToStream(out);

    const QString name = Dir.filePath(QStringLiteral("block.dat"));
    ChooseFile(name);
    window->bSTFileClick();
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_EQ(window->SaveDialog1->defaultSuffix(), QStringLiteral("dat"));

    Ui.answerModal(vh::ui::mrCancel);
    // The file of the first save is removed, so that its absence after the cancelled dialog proves
    // that nothing was written.
    QFile::remove(name);
    window->bSTFileClick();
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(DiagnosticsTest, DxfOfABarShowsTheDialogButWritesNothing)
{
    TMainFrame *frame = AddRectangle(1000, 800);
    window->PopupMenu1().Tag = frame->Bars.first();
    const QString name = Dir.filePath(QStringLiteral("bar.dxf"));
    ChooseFile(name);
    window->DXF1Click();
    // One form means that only the save dialog came up; the empty caption list below shows that a
    // bar is not asked for a glass note.
    EXPECT_EQ(Ui.forms().size(), 1);
    EXPECT_EQ(window->SaveDialog1->defaultSuffix(), QStringLiteral("dxf"));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(Dialogs.Captions.isEmpty());

    // With elements selected not even the dialog comes.
    window->Selection.append(frame->Planes.first());
    // An opening would otherwise be exported, so the selection alone accounts for the missing
    // dialog. The form count runs over the whole test and therefore stays at 1.
    window->PopupMenu1().Tag = frame->Planes.first();
    window->DXF1Click();
    EXPECT_EQ(Ui.forms().size(), 1);
}

TEST_F(DiagnosticsTest, DxfOfAnOpeningWritesItsGlassContourWithTheNote)
{
    TMainFrame *frame = AddRectangle(1000, 800);
    ASSERT_FALSE(frame->Planes.isEmpty());
    window->PopupMenu1().Tag = frame->Planes.first();
    struct Case {
        std::optional<QString> note;
        bool noteText;
    };
    // An empty note must not stop the export: the file is still written, only without the note
    // line. Both cases use the same file name, so the second also has to replace the first's text.
    const Case cases[] = {{QStringLiteral("стекло закалённое"), true}, {std::nullopt, false}};
    for (const Case &c : cases) {
        Dialogs.Note = c.note;
        const QString name = Dir.filePath(QStringLiteral("glass.dxf"));
        ChooseFile(name);
        window->DXF1Click();
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The drawing's text is in code page 1251 and has to be decoded before the Cyrillic note
        // can be found in it.
        const QString text = vh::text::fromCp1251(file.readAll());
        // The contour's sides; the blocks before them draw its dimensions.
        const QString entities = text.mid(text.indexOf(QStringLiteral("\r\nENTITIES\r\n")));
        // The line breaks around the name make it match a whole line, so LINE is not found inside
        // a longer word. A rectangle gives four sides.
        EXPECT_EQ(entities.count(QStringLiteral("\r\nLINE\r\n")), 4);
        EXPECT_EQ(entities.count(QStringLiteral("\r\nDIMENSION\r\n")), 2); // the overall width and height
        // One block for each of the two dimensions, counted in the whole text because the blocks
        // stand before the entities.
        EXPECT_EQ(text.count(QStringLiteral("\r\nENDBLK\r\n")), 2);
        EXPECT_EQ(text.contains(QStringLiteral("Примечание: стекло закалённое")), c.noteText);
        EXPECT_EQ(Dialogs.Captions.last(), QStringLiteral("Примечания к чертежу:"));
    }
}

TEST_F(DiagnosticsTest, DxfThatCannotBeWrittenIsSaid)
{
    TMainFrame *frame = AddRectangle(1000, 800);
    window->PopupMenu1().Tag = frame->Planes.first();
    // The subfolder is never created, so opening the file for writing fails although the dialog
    // was answered with OK.
    const QString name = Dir.filePath(QStringLiteral("missing/glass.dxf"));
    ChooseFile(name);
    // Two answers are needed in this test: the file dialog's above and this one for the error
    // message that follows it.
    Ui.answer(vh::ui::IdOk);
    window->DXF1Click();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Не удалось записать файл «%1».").arg(name));
    EXPECT_EQ(Ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(DiagnosticsTest, EnChNeverEnablesEditingOfAPositionInProduction)
{
    struct Case {
        bool inProduction;
        uint8_t after1, after2;
    };
    // Editing starts enabled, so the first press turns it off in both cases. The second turns it
    // on again for a position outside production and leaves it at 0 for one in production.
    const Case cases[] = {{false, 0, 1}, {true, 0, 0}};
    for (const Case &c : cases) {
        window->SetEditEnabled(true);
        // The label stands for the position's production state: showing or hiding it is all that
        // sets the two cases apart.
        window->Label7->setVisible(c.inProduction);
        window->btEnChangeClick();
        EXPECT_EQ(window->EditEnabled, c.after1);
        window->btEnChangeClick();
        EXPECT_EQ(window->EditEnabled, c.after2) << c.inProduction;
        // The tool button has to follow the final state, so that the flag and the controls do not
        // drift apart.
        EXPECT_EQ(window->HorImpTB->isEnabled(), c.after2 != 0);
    }
}

TEST_F(DiagnosticsTest, DrawingSwitchesFollowTheirBoxes)
{
    // This box works in reverse: checking it turns DrawBarsSwitch off and NoBarsView() on, and the
    // second click undoes that.
    window->CheckBox5->click();
    EXPECT_FALSE(DrawBarsSwitch);
    EXPECT_TRUE(window->NoBarsView());
    window->CheckBox5->click();
    EXPECT_TRUE(DrawBarsSwitch);
    window->CheckBox3->click();
    window->CheckBox6->click();
    EXPECT_TRUE(window->SurfaceView());
    EXPECT_TRUE(window->AxesAreaChecked());
}

TEST_F(DiagnosticsTest, SegmentListOfAnOpeningAndOfABar)
{
    TMainFrame *frame = AddRectangle(1000, 800);
    TPlane *plane = frame->Planes.first();
    window->PopupMenu1().Tag = plane;
    window->N69Click();
    const QStringList lines = window->Memo1->toPlainText().split(QLatin1Char('\n'));
    // One line for each vertex of the opening, with no empty line at the end, which the split
    // would count as one more.
    ASSERT_EQ(lines.size(), plane->Vertices.size());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("x = ")));
    EXPECT_TRUE(lines.first().endsWith(QLatin1Char(';')));

    TImpost *bar = frame->Bars.first();
    window->PopupMenu1().Tag = bar;
    window->N69Click();
    // The first line must already belong to the bar, so the list replaces the opening's lines and
    // is not added after them. value() gives an empty string past the end, so a short list fails a
    // check instead of reading out of range.
    const QStringList barLines = window->Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(barLines.value(0).startsWith(QStringLiteral("b: x = ")));
    EXPECT_TRUE(barLines.value(1).startsWith(QStringLiteral("e: x = ")));
    EXPECT_TRUE(barLines.value(2).startsWith(QStringLiteral("Seg № 0")));
}

// The debug group's controls come when the group shows; the segment list writes its lines also in
// a window whose group never showed.
TEST_F(DiagnosticsTest, DebugControlsComeWithTheGroupOrTheSegmentList)
{
    TDesignParams params;
    params.Mat = 1;
    params.IdProfSys = 1;
    TForm2 shown(nullptr, params, &Dialogs);
    // Showing a child of a window that is still hidden only marks it; it becomes visible, and gets
    // its show event, when the window itself is shown on the next line.
    shown.nbDebug->show();
    shown.show();
    ASSERT_NE(shown.E_FrezPrm, nullptr);
    EXPECT_TRUE(shown.nbDebug->isAncestorOf(shown.E_FrezPrm));

    // Replaces the fixture's window with one for which BuildDiagnosticControls was not called, so
    // Memo1 has to be created by the segment list command.
    window = std::make_unique<TForm2>(nullptr, params, &Dialogs);
    TPlane *plane = AddRectangle(1000, 800)->Planes.first();
    window->PopupMenu1().Tag = plane;
    window->N69Click();
    ASSERT_NE(window->Memo1, nullptr);
    EXPECT_EQ(window->Memo1->toPlainText().split(QLatin1Char('\n')).size(), plane->Vertices.size());
}

namespace {

TEST_F(DiagnosticsTest, PictureButtonsHandPicturesOfTheTypedSize)
{
    TMainFrame *first = AddRectangle(1000, 800);
    AddRectangle(600, 400);
    window->T_ImgW->setText("150");
    // Only the leading number counts, so this reads as 120.
    window->T_ImgH->setText("120 px");
    // Forgets earlier pictures, presses the button with that object name and returns the sizes of
    // what was shown, in order. The name must belong to an existing button; an empty result means
    // the press showed no picture.
    const auto click = [&](const char *name) {
        Dialogs.Images.clear();
        window->findChild<QPushButton *>(QLatin1String(name))->click();
        std::vector<QSize> sizes;
        for (const QImage &image : Dialogs.Images) {
            sizes.push_back(image.size());
            EXPECT_TRUE(Drawn(image)) << name;
        }
        return sizes;
    };
    const std::vector<QSize> two(2, QSize(150, 120));
    EXPECT_EQ(click("Button3"), two) << "each construction's picture stream";
    window->CheckBox4->setChecked(true);
    EXPECT_EQ(click("Button3"), two) << "each construction's thumbnail";
    // Plain rectangles show only with "Все".
    EXPECT_TRUE(click("Button4").empty());
    window->CheckBox2->setChecked(true);
    EXPECT_EQ(click("Button4"), two);

    // A decorative bar inside the first construction's opening.
    EXPECT_TRUE(click("B_SprsPict").empty());
    // Orders bars by the Y of their middle, so below top is the bar with the smallest Y and bottom
    // the one with the largest.
    const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
    TImpost *top = *std::min_element(first->Bars.begin(), first->Bars.end(), byY);
    TImpost *bottom = *std::max_element(first->Bars.begin(), first->Bars.end(), byY);
    // The new bar joins the two at the X of the top bar's middle. Only the first construction has
    // a decorative bar, so the button goes from no picture to one, not two.
    AddImpostBetween(*first, top, bottom, {top->Mid.X, top->b.Y}, {top->Mid.X, bottom->b.Y})->IsDecor = true;
    EXPECT_EQ(click("B_SprsPict"), std::vector<QSize>(1, QSize(150, 120)));

    // A picture stream from a file; a typed size of nothing is one pixel.
    QByteArray stream;
    vh::bin::BinaryWriter out(&stream);
    TPictureTransform transform;
    int32_t counter = 0;
    ASSERT_TRUE(first->WritePlaneContours(out, transform, counter));
    QFile file(Dir.filePath("picture.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stream);
    // Closing flushes the bytes to disk before the window opens the same file by name.
    file.close();
    Dialogs.File = file.fileName();
    EXPECT_EQ(click("btFromFile"), std::vector<QSize>(1, QSize(150, 120)));
    window->T_ImgW->setText("none");
    Dialogs.Images.clear();
    // Called without the click helper, so nothing here demands a drawn pixel in a picture one
    // pixel wide. The width has no number and becomes 1, while the height is still 120.
    window->btFromFileClick();
    ASSERT_EQ(Dialogs.Images.size(), 1u);
    EXPECT_EQ(Dialogs.Images[0].size(), QSize(1, 120));

    // A file that cannot be read is named by its reader's message, and no picture shows.
    Dialogs.File = Dir.filePath("missing.bin");
    Ui.answer(vh::ui::IdOk);
    EXPECT_TRUE(click("btFromFile").empty());
    ASSERT_EQ(Ui.messages().size(), 1);
    // The same failing open is repeated here to get the system's own error text, which may differ
    // between platforms and languages.
    QFile missing(*Dialogs.File);
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(Ui.messages()[0].text,
              QStringLiteral("Не удалось открыть файл «%1».\n").arg(*Dialogs.File) + missing.errorString());
    EXPECT_EQ(Ui.messages()[0].icon(), vh::ui::Icon::Error);
}

} // namespace

// "Структура" opens one structure view of the block's first construction and shows it again while
// it is open; once closed, the next press builds a fresh one from the construction as it is now.
TEST_F(DiagnosticsTest, StructureButtonKeepsOneViewAndBuildsAfreshAfterClose)
{
    Profiles.Lookup.Profiles[0] = Profile(0, 70, 8, 'L');
    TMainFrame *frame = AddRectangle(1000, 800);
    auto *button = window->findChild<QPushButton *>(QStringLiteral("Button6"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Структура"));
    const auto views = [&] { return window->findChildren<TDebugInf *>(); };
    // Reads the first column of the entries directly under the tree's single root; deeper levels
    // are not looked at.
    const auto topLabels = [](TDebugInf *view) {
        QStringList labels;
        QTreeWidgetItem *root = view->FrameTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            labels << root->child(i)->text(0);
        return labels;
    };

    button->click();
    ASSERT_EQ(views().size(), 1);
    // A QPointer turns null when its object is deleted, which lets the test see that closing
    // destroys the view and does not merely hide it.
    QPointer<TDebugInf> first = views().first();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->FrameTree->topLevelItemCount(), 1);
    EXPECT_FALSE(topLabels(first).contains(QStringLiteral("Створка")));
    button->click();
    EXPECT_EQ(views().size(), 1);

    // The sash is added while the first view is still open, so that only a view built after this
    // point can list it.
    frame->Sashes.append(TMainFrame::CreateSash(TFrameKind::TurnL, frame->Planes[0], nullptr, frame, 1, 1, 0,
                                                TOpeningType::WindowSash, QString()));
    first->close();
    // No event loop runs in the test, so the deletion put off by close() has to be delivered by
    // hand. Otherwise the old view would still be a child of the window and be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    button->click();
    ASSERT_EQ(views().size(), 1);
    EXPECT_TRUE(topLabels(views().first()).contains(QStringLiteral("Створка")));
}
