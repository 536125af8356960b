#include "designer/data/OVBase.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/util/FileUtils.h"
#include "platform/text/Encoding.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/zip/Archive.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <deque>
#include <gtest/gtest.h>

namespace {

// The file and picture dialogs as a test scripts them.
struct FileDialogs final : TDesignDialogs {
    std::deque<QString> Files; // the answers of the file dialog, in order
    std::optional<QString> ChooseFile(const QString &) override
    {
        if (Files.empty())
            return std::nullopt;
        QString path = Files.front();
        Files.pop_front();
        return path;
    }
};

// Takes the URLs that the desktop's opener would be given for local files.
class FileOpener : public QObject {
    Q_OBJECT
public:
    FileOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Opened;
    QByteArray Edited; // what the editing program writes into the file; nothing when empty
public slots:
    void open(const QUrl &url)
    {
        Opened.append(url.toLocalFile());
        if (Edited.isEmpty())
            return;
        QFile file(url.toLocalFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(Edited);
    }
};

TDesignParams UnprojParams(bool unprojected)
{
    TDesignParams p;
    p.Mat = 1;
    p.IdProfSys = 1;
    p.IdClr = 1;
    p.Unprojected = unprojected ? 1 : 0;
    return p;
}

TUnprojFileItem File(const QString &name, const QByteArray &data, uint8_t base = 0) { return {base, name, data, 0}; }

QByteArray PngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct UnprojectedTest : testing::Test {
    UnprojectedTest() { Main.NoFirst = true; }
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FileDialogs Dialogs;
    vh::ui::ScriptedUi Ui;

    // Rows are hit at points of the list; a projected position has no list yet.
    static void SizeDrawingList(TForm2 &window)
    {
        if (window.lstPics)
            window.lstPics->resize(300, 200);
    }

    std::unique_ptr<TForm2> Window(bool unprojected)
    {
        auto window = std::make_unique<TForm2>(nullptr, UnprojParams(unprojected), &Dialogs);
        window->Loading = 0;
        SizeDrawingList(*window);
        return window;
    }
};

} // namespace

// The description of a position with two files, the second the base drawing, and captions with
// Cyrillic, quotes and an ampersand: the exact windows-1251 bytes, the files handed over beside
// them, and the reader taking all of it back unchanged.
TEST_F(UnprojectedTest, DescriptionBytesAndReadBack)
{
    auto window = Window(true);
    window->AddPictureItems({File(QStringLiteral("план.pdf"), "PDF"), File(QStringLiteral("вид А.png"), "PNG", 1)});
    window->IdProfSys = 3;
    window->IdFurSys = 4;
    window->PrmKras = 5;
    window->AllKras = QStringLiteral("Белый@Дуб");
    window->WnkColor = QString();
    window->IdClr = 7;
    window->IdShtp = 8;
    window->IdShtpStyle = 9;
    window->IdShtpRes = 10;
    window->IdSubFur = 11;
    window->DescrProfSys = QStringLiteral("Система \"Люкс\" & Ко");
    window->DecsrClr = QStringLiteral("Белый");
    window->DescrShtpStyle = QString();
    window->DescrFurSys = QStringLiteral("Фурнитура & петли");
    window->IdClr2 = 12;
    window->Sides = 2;
    window->IdClrDop = 13;
    window->Mat = 1;
    window->ColDopWOTL = 14;
    window->ColDopWOTLRal = 15;
    window->ColDopWOTLZagl = 16;
    window->ColDopUplt = 17;

    const QList<TUnprojFileItem> items = window->SaveUnprojDescrXml();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].FileName, QStringLiteral("план.pdf"));
    EXPECT_EQ(items[1].Data, QByteArray("PNG"));
    EXPECT_EQ(items[2].FileName, QStringLiteral("UnprojDescr"));
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n"
        "<Varnholt.UnProjDescr>\n"
        "  <Files>\n"
        "    <File IsBase=\"N\" FileName=\"план.pdf\" />\n"
        "    <File IsBase=\"Y\" FileName=\"вид А.png\" />\n"
        "  </Files>\n"
        "  <WinValues IdProfSys=\"3\" IdFurSys=\"4\" PrmKras=\"5\" AllKras=\"Белый@Дуб\" WnkColor=\"\" IdClr=\"7\" "
        "IdShtp=\"8\" IdShtpStyle=\"9\" IdShtpRes=\"10\" IdSubFur=\"11\" "
        "DescrProfSys='Система &quot;Люкс&quot; &amp; Ко' DecsrClr=\"Белый\" DescrShtpStyle=\"\" "
        "DescrFurSys=\"Фурнитура &amp; петли\" IdClr2=\"12\" Sides=\"2\" IdClrDop=\"13\" Mat=\"1\" ColDopWOTL=\"14\" "
        "ColDopWOTLRal=\"15\" ColDopWOTLZagl=\"16\" ColDopUplt=\"17\" />\n"
        "</Varnholt.UnProjDescr>\n");
    EXPECT_EQ(items[2].Data, vh::text::toCp1251(expected)) << items[2].Data.toStdString();

    std::optional<TUnprojWinValues> settings;
    const QList<TUnprojFileItem> read = TOVBase::ReadUnprojPackage(window->GetUnprojDescrBlob(), settings);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].FileName, QStringLiteral("план.pdf"));
    EXPECT_EQ(read[0].IsBase, 0);
    EXPECT_EQ(read[1].FileName, QStringLiteral("вид А.png"));
    EXPECT_EQ(read[1].IsBase, 1);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->DescrProfSys, window->DescrProfSys);
    EXPECT_EQ(settings->DescrFurSys, window->DescrFurSys);
    EXPECT_EQ(settings->AllKras, window->AllKras);
    EXPECT_EQ(settings->ColDopUplt, 17);
    EXPECT_EQ(settings->IdShtpRes, 10);
}

// Without files the list is still written, empty, and the archive holds the description alone.
TEST_F(UnprojectedTest, PositionWithoutFiles)
{
    auto window = Window(true);
    const QList<TUnprojFileItem> items = window->SaveUnprojDescrXml();
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].Data.contains("\n  <Files />\n  <WinValues ")) << items[0].Data.toStdString();
    const vh::zip::Archive archive(window->GetUnprojDescrBlob(), vh::zip::NameCodePage::Cp1251);
    ASSERT_EQ(archive.count(), 1);
    EXPECT_EQ(archive.indexOf(QStringLiteral("UnprojDescr")), 0);
}

// A designed position turned unprojected lists its construction as "Чертеж конструктора" (once,
// however often it is switched), which is never stored and cannot be the base drawing.
TEST_F(UnprojectedTest, DesignedPartEntry)
{
    auto window = Window(false);
    window->BlockManager->AddFrame(FrameOf(*window));
    window->tbProjClick();
    SizeDrawingList(*window);
    EXPECT_EQ(window->Unprojected, 1);
    EXPECT_EQ(ListTexts(window->lstPics), QStringList{QStringLiteral("Чертеж конструктора|-")});
    EXPECT_EQ(window->tbProj->toolTip(), QStringLiteral("Перевести в разряд проектируемой позиции"));
    EXPECT_EQ(TForm2::PopupMenuOf(window->ListView1), window->pmLstImp);

    window->tbProjClick();
    EXPECT_EQ(window->Unprojected, 0);
    EXPECT_EQ(window->Modified, 1);
    EXPECT_EQ(TForm2::PopupMenuOf(window->ListView1), nullptr);
    window->tbProjClick();
    EXPECT_EQ(window->lstPics->topLevelItemCount(), 1);

    window->AddPictureItems({File(QStringLiteral("a.pdf"), "A")});
    const QList<TUnprojFileItem> items = window->SaveUnprojDescrXml();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].FileName, QStringLiteral("a.pdf"));
    EXPECT_FALSE(items[1].Data.contains(vh::text::toCp1251(QStringLiteral("Чертеж"))));
    const vh::zip::Archive archive(window->GetUnprojDescrBlob(), vh::zip::NameCodePage::Cp1251);
    EXPECT_EQ(archive.count(), 2);

    Ui.answer(vh::ui::IdOk);
    window->pmLstPicPopup(RowPoint(window->lstPics, 0));
    window->miUnAsMainPicClick();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Спроектированная часть конструкции не может быть базовым чертежем!"));
    EXPECT_EQ(ListTexts(window->lstPics)[0], QStringLiteral("Чертеж конструктора|-"));
}

// The switch is refused outside the main mode with its message, and stopped silently by an
// arched impost of an unprojected position's construction.
TEST_F(UnprojectedTest, SwitchRefusals)
{
    auto designed = Window(false);
    designed->EditMode = TEditMode::Measuring;
    Ui.answer(vh::ui::IdOk);
    designed->tbProjClick();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Перевод позиции в другое состояние возможен только в основном режиме!"));
    EXPECT_EQ(designed->Unprojected, 0);

    auto arched = Window(true);
    arched->BlockManager->AddFrame(FrameOf(*arched));
    TMainFrame *frame = arched->BlockFrames().first();
    std::unique_ptr<TImpost> bar = PlainBar::Make(frame, 0);
    bar->Kind = TBarKind::Impost;
    ASSERT_TRUE(MakeArc(*bar, {100, 500}, {900, 500}, {500, 300}));
    frame->Bars.append(std::move(bar));
    arched->Modified = 0; // building the fixture marks the window; the refusal must not
    arched->tbProjClick();
    EXPECT_EQ(arched->Unprojected, 1);
    EXPECT_EQ(arched->Modified, 0);
    EXPECT_EQ(Ui.messages().size(), 1);
}

// Without constructions the switch to designed asks for the first one: cancelled, the position
// stays unprojected; made, it is designed.
TEST_F(UnprojectedTest, NewPositionDialog)
{
    auto window = Window(true);
    window->tbProjClick();
    EXPECT_EQ(Main.PositionRequests, 1);
    EXPECT_EQ(window->Unprojected, 1);
    EXPECT_EQ(window->EditMode, TEditMode::Main);
    EXPECT_EQ(TForm2::PopupMenuOf(window->ListView4), window->pmLstGls);

    TForm2 *w = window.get();
    Main.CreatePositionAnswer = [w] {
        w->BlockManager->AddFrame(FrameOf(*w));
        return true;
    };
    window->tbProjClick();
    EXPECT_EQ(window->Unprojected, 0);
    EXPECT_EQ(int(window->BlockFrames().size()), 1);
}

// A stored name is written into the temporary folder only as its plain file name; a name with
// nothing left leaves the viewers empty. "Показать" hands a document to the opener, whose file
// stays until the window closes; a picture is shown and its file goes at once.
TEST_F(UnprojectedTest, AttachedFilesStayInTheTemporaryFolder)
{
    FileOpener opener;
    const QString folder = TempFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QByteArray png = PngBytes(30, 20);
    auto window = Window(true);
    window->AddPictureItems({File(QStringLiteral("../x.pdf"), "%PDF-1.4"), File(QStringLiteral("/etc/y.png"), png),
                             File(QStringLiteral(".."), "nothing")});

    window->pmLstPicPopup(RowPoint(window->lstPics, 0));
    window->miUnShowClick();
    const QString pdf = folder + QStringLiteral("/x.pdf");
    EXPECT_EQ(opener.Opened, QStringList{pdf});
    EXPECT_FALSE(window->oleOutViewer->isHidden());
    EXPECT_TRUE(window->PicsBox->isHidden());
    EXPECT_EQ(window->OleFileLabel->text(), QStringLiteral("x.pdf"));
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("%PDF-1.4"));

    window->pmLstPicPopup(RowPoint(window->lstPics, 1));
    window->miUnShowClick();
    EXPECT_EQ(opener.Opened.size(), 1);
    EXPECT_FALSE(window->PicsBox->isHidden());
    EXPECT_TRUE(window->oleOutViewer->isHidden());
    EXPECT_EQ(window->PicsImg->pixmap().size(), QSize(30, 20));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/y.png")));

    EXPECT_EQ(window->ShowAttachedFile(File(QStringLiteral(".."), "nothing"), true, true), QString());
    EXPECT_TRUE(window->PicsBox->isHidden());
    EXPECT_TRUE(window->oleOutViewer->isHidden());
    EXPECT_EQ(opener.Opened.size(), 1);

    window.reset();
    EXPECT_FALSE(QFile::exists(pdf));
}

// "Редактировать" hands the file to the opener and, after the user's OK, takes back what the
// editing program wrote.
TEST_F(UnprojectedTest, EditingTakesTheFileBack)
{
    FileOpener opener;
    opener.Edited = "edited";
    auto window = Window(true);
    window->AddPictureItems({File(QStringLiteral("заметка.txt"), "draft")});
    Ui.answer(vh::ui::IdOk);
    window->pmLstPicPopup(RowPoint(window->lstPics, 0));
    window->miUnEditClick();
    ASSERT_EQ(opener.Opened, QStringList{TempFolder() + QStringLiteral("/заметка.txt")});
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Нажмите OK по завершении редактирования файла"));
    EXPECT_EQ(window->SaveUnprojDescrXml()[0].Data, QByteArray("edited"));
    EXPECT_EQ(window->Modified, 1);
}

// Two documents of one name both survive saving and reading back: the second takes a name of
// its own. Adding marks the window modified.
TEST_F(UnprojectedTest, FilesOfOneName)
{
    QTemporaryDir first, second;
    const auto write = [](const QTemporaryDir &dir, const QByteArray &data) {
        QFile file(dir.filePath(QStringLiteral("смета.txt")));
        file.open(QIODevice::WriteOnly);
        file.write(data);
        return file.fileName();
    };
    Dialogs.Files = {write(first, "one"), write(second, "two"), write(second, "two")};
    auto window = Window(true);
    Ui.answer(vh::ui::IdNo).answer(vh::ui::IdNo).answer(vh::ui::IdNo);
    for (int i = 0; i < 3; ++i)
        window->miUnAddPicClick();
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Показать содержимое подгруженного файла?"));
    EXPECT_EQ(Ui.messages()[0].caption, QStringLiteral("Вопрос"));
    EXPECT_EQ(window->Modified, 1);

    std::optional<TUnprojWinValues> settings;
    const QList<TUnprojFileItem> read = TOVBase::ReadUnprojPackage(window->GetUnprojDescrBlob(), settings);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].FileName, QStringLiteral("смета.txt"));
    EXPECT_EQ(read[0].Data, QByteArray("one"));
    EXPECT_EQ(read[1].FileName, QStringLiteral("смета (2).txt"));
    EXPECT_EQ(read[1].Data, QByteArray("two"));
    EXPECT_EQ(read[2].FileName, QStringLiteral("смета (3).txt"));
}

// "В работу" changes only with right 67 (no user holds none); while the window is being filled
// it changes without asking and marks nothing.
TEST_F(UnprojectedTest, ConfirmForWorkNeedsTheRight)
{
    const struct {
        const char *name;
        uint8_t loading;
        bool checked;
        uint8_t confirmed;
        uint8_t modified;
    } cases[] = {{"no right", 0, false, 0, 0}, {"loading", 1, true, 1, 0}};
    for (const auto &c : cases) {
        auto window = Window(true);
        window->Loading = c.loading;
        window->chConfirm->click();
        EXPECT_EQ(window->chConfirm->isChecked(), c.checked) << c.name;
        EXPECT_EQ(window->Confirmed, c.confirmed) << c.name;
        EXPECT_EQ(window->Modified, c.modified) << c.name;
    }
}

// Deleting an entry and giving the base mark to another change the stored description: the
// window is marked modified. Deleting the designed part destroys its construction.
TEST_F(UnprojectedTest, DeletingAndRebasingMarkModified)
{
    const struct {
        const char *name;
        int row;
        void (TForm2::*command)();
        QStringList after;
        int frames;
    } cases[] = {
        {"base", 1, &TForm2::miUnAsMainPicClick, {"a.pdf|-", "b.pdf|Да", "Чертеж конструктора|-"}, 1},
        {"delete", 0, &TForm2::miUnDelPicClick, {"b.pdf|-", "Чертеж конструктора|-"}, 1},
        {"delete designed part", 2, &TForm2::miUnDelPicClick, {"a.pdf|Да", "b.pdf|-"}, 0},
    };
    for (const auto &c : cases) {
        auto window = Window(true);
        window->BlockManager->AddFrame(FrameOf(*window));
        window->AddPictureItems({File(QStringLiteral("a.pdf"), "A", 1), File(QStringLiteral("b.pdf"), "B")});
        window->AddConstructorPicture();
        window->SetModified(false);
        window->pmLstPicPopup(RowPoint(window->lstPics, c.row));
        (window.get()->*c.command)();
        EXPECT_EQ(ListTexts(window->lstPics), c.after) << c.name;
        EXPECT_EQ(window->Modified, 1) << c.name;
        EXPECT_EQ(int(window->BlockFrames().size()), c.frames) << c.name;
    }
}

#include "Form2UnprojectedTest.moc"

// A new unprojected position costs nothing until a price is typed. A typed price is a number from
// 0 to 10 000 000; any other text is refused when the user leaves the edit, which shows the last
// valid price again, and the position keeps that price.
TEST_F(UnprojectedTest, TheTypedPriceIsANumberWithinItsRange)
{
    const struct {
        const char *typed;
        bool refused;
        double price;
    } cases[] = {{"abc", true, 250}, {"-500", true, 250}, {"99 999 999 999", true, 250}, {"", true, 250},
                 {"1e5", true, 250},  {"1 234,5", false, 1234.5}, {"10000000", false, 10000000}, {"0", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto window = Window(true);
        EXPECT_EQ(window->ePrice->text(), QStringLiteral("0,00"));
        EXPECT_EQ(window->UnprojectedPrice(), 0);
        window->ePrice->setText(QStringLiteral("250"));
        window->ePrice->selectAll();
        QTest::keyClick(window->ePrice, Qt::Key_Delete);
        QTest::keyClicks(window->ePrice, QString::fromUtf8(c.typed));
        const qsizetype before = Ui.messages().size();
        if (c.refused)
            Ui.answer(vh::ui::IdOk);
        QTest::keyClick(window->ePrice, Qt::Key_Return);
        EXPECT_EQ(Ui.messages().size() - before, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(Ui.messages().back().text, "Стоимость изделия должна быть числом от 0 до 10 000 000.");
            EXPECT_EQ(window->ePrice->text(), QStringLiteral("250,00"));
        }
        EXPECT_EQ(window->UnprojectedPrice(), c.price);
        EXPECT_EQ(window->Modified, 1);
    }
}
