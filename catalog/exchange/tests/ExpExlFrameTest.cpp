#include "catalog/exchange/ExpExlFrame.h"

#include "catalog/exchange/ExportFile.h"
#include "common/files/ShellVerbs.h"
#include "testsupport/CatalogTest.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class ExpExlFrameTest : public vh::test::CatalogTest {
protected:
    TExpExlFr &frame()
    {
        start();
        editor = std::make_unique<TExpExlFr>(*dm);
        editor->show();
        return *editor;
    }

    static vh::ui::ScriptedUi::FormFill choose(const QString &file)
    {
        return [file](QObject *form) { static_cast<QFileDialog *>(form)->selectFile(file); };
    }

    static QStringList sheetNames(const QString &path)
    {
        QStringList names;
        for (const vh::xlsx::Sheet &s : OpenExportWorkbook(path).sheets)
            names << s.name;
        return names;
    }

    std::unique_ptr<TExpExlFr> editor;
};

TEST_F(ExpExlFrameTest, OptionsStartOnAndUsedOnlyFollowsMaterials)
{
    TExpExlFr &f = frame();
    for (QCheckBox *box : {f.cxCheckBox1, f.cxCheckBox2, f.cxCheckBox3, f.cxCheckBox5, f.cxCheckBox7, f.cxCheckBox6,
                           f.cbMoskit, f.cbWoodColors})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_FALSE(f.cbUsedOnly->isChecked());
    EXPECT_FALSE(f.cxCheckBox4->isChecked());
    EXPECT_TRUE(f.cbUsedOnly->isEnabled());
    f.cxCheckBox1->click();
    EXPECT_FALSE(f.cbUsedOnly->isEnabled());
    EXPECT_FALSE(f.cxButton2->isEnabled()) << "the import is not offered yet";
    EXPECT_EQ(f.Label2->text(), "-");
}

TEST_F(ExpExlFrameTest, AnExportIntoAFileWritesEveryChosenKind)
{
    TExpExlFr &f = frame();
    f.cxCheckBox4->click();
    const QString path = dir.filePath("prices.xlsx");
    ui.answerModal(vh::ui::mrOk, choose(path));
    f.cxButton1->click();
    ASSERT_TRUE(QFile::exists(path));
    const QStringList names = sheetNames(path);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), "Материалы");
    EXPECT_TRUE(names.contains("Лакокрасочные дерево"));
    EXPECT_EQ(f.Label2->text(), "OK");
    EXPECT_FALSE(f.Running);

    // A cancelled dialog writes nothing; an old-format name is refused with its text.
    QFile::remove(path);
    ui.answerModal(vh::ui::mrCancel);
    f.cxButton1->click();
    EXPECT_FALSE(QFile::exists(path));
    const QString old = dir.filePath("prices.xls");
    ui.answerModal(vh::ui::mrOk, choose(old));
    ui.answer(vh::ui::IdOk);
    f.cxButton1->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().back().text, "Формат .xls не поддерживается: сохраните книгу в формате .xlsx");
    EXPECT_FALSE(QFile::exists(old));
}

TEST_F(ExpExlFrameTest, WithoutAFileTheWorkbookGoesToTheDesktop)
{
    TExpExlFr &f = frame();
    QStringList opened;
    const TFileOpener previous = SetFileOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    f.cbWoodColors->click();
    f.cxButton1->click();
    SetFileOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(".xlsx"));
    EXPECT_FALSE(sheetNames(opened[0]).contains("Покраска дерево"));
    EXPECT_EQ(sheetNames(opened[0]).first(), "Материалы");
}

TEST_F(ExpExlFrameTest, TheButtonOffersToStopARunningExport)
{
    TExpExlFr &f = frame();
    struct Case {
        int answer;
        bool running;
    };
    for (const Case c : {Case{vh::ui::IdCancel, true}, Case{vh::ui::IdOk, false}}) {
        f.Running = true;
        ui.answer(c.answer);
        f.cxButton1->click();
        EXPECT_EQ(f.Running, c.running);
        EXPECT_EQ(ui.messages().back().text, "Прервать экспорт в Excel?");
        EXPECT_EQ(ui.messages().back().caption, "Зкспорт");
    }
    f.Running = true;
    f.MainWindowClosing();
    EXPECT_FALSE(f.Running);
}

TEST_F(ExpExlFrameTest, TheImportWorkbooksSheetsAreListedTicked)
{
    TExpExlFr &f = frame();
    vh::xlsx::Workbook book;
    book.addSheet("Материалы");
    book.addSheet("Мой лист");
    const QString path = dir.filePath("import.xlsx");
    vh::xlsx::writeWorkbook(book, path);
    f.OpenImportWorkbook(path);
    EXPECT_EQ(f.edImportFile->text(), path);
    ASSERT_EQ(f.clbSheets->count(), 2);
    EXPECT_EQ(f.clbSheets->item(0)->text(), "Материалы\r\n");
    EXPECT_EQ(f.clbSheets->item(1)->text(), "Мой лист\r\n");
    EXPECT_EQ(f.clbSheets->item(1)->checkState(), Qt::Checked);
}

} // namespace
