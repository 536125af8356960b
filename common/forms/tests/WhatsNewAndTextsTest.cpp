/*
 * Shows CP1251 files through the real dialog, with ScriptedUi answering the modal loop, and
 * switches the texts of the components and of Qt by code page. Both tests touch state beyond their
 * own objects: one writes a file into the program's folder, the other changes texts for the whole
 * process.
 */
#include "common/forms/ComponentStrings.h"
#include "common/forms/WhatsNewFrm.h"
#include "platform/text/Encoding.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Stores the text in the encoding that ShowFile decodes. The fatal assertion ends only this
// helper, not the test that calls it.
void Write(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vh::text::toCp1251(text));
}

} // namespace

// The file shown is the one named, else "WhatsNew.txt" beside the program; a missing one opens
// nothing and says nothing.
TEST(WhatsNew, ShowsTheNamedFileOrTheOneBesideTheProgram)
{
    QTemporaryDir dir;
    const QString named = dir.filePath("notes.txt");
    Write(named, "Версия 2:\r\n- пользователи");
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("WhatsNew.txt");
    Write(beside, "Рядом с программой");
    // An empty shown text marks the case without a file: no answer is scripted and no form may
    // open. The CR LF pair in the first file comes back from the text view as a single line feed.
    struct Case {
        QString file;
        QString caption;
        QString shown;
        QString title;
    } cases[] = {
        {named, "", "Версия 2:\n- пользователи", "Что нового..."},
        {"", "Справочник", "Рядом с программой", "Справочник"},
        {dir.filePath("missing.txt"), "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        vh::ui::ScriptedUi ui;
        QString shown, title;
        if (!c.shown.isEmpty())
            ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
                auto *window = static_cast<TfrmWhatsNew *>(form);
                shown = window->Memo->toPlainText();
                title = window->windowTitle();
            });
        TfrmWhatsNew window;
        window.ShowFile(c.file, c.caption);
        EXPECT_EQ(ui.forms().size(), c.shown.isEmpty() ? 0 : 1);
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(title, c.title);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    }
    // This file lies outside the temporary folder, so nothing else removes it.
    QFile::remove(beside);
}

TEST(ComponentStrings, OnlyCodePage1251GivesTheRussianTexts)
{
    const QStringList ids{"cxSDatePopupToday", "scxGridDeletingFocusedConfirmationText", "cxSFilterBoolOperatorNotOr",
                          "cxSFilterOperatorContains", "cxSFilterControlDialogActionCancelCaption"};
    // 866 has to come first: the call with 1251 also turns Qt's own texts Russian, and the check
    // for Cancel below needs them untouched.
    LocalizeComponentStrings(866);
    for (const QString &id : ids)
        EXPECT_TRUE(ComponentString(id).isEmpty()) << id.toStdString();
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), "Cancel");

    LocalizeComponentStrings(1251);
    EXPECT_EQ(ComponentString("cxSDatePopupToday"), "Сегодня");
    EXPECT_EQ(ComponentString("scxGridDeletingFocusedConfirmationText"), "Удалить запись?");
    EXPECT_EQ(ComponentString("scxGridGroupByBoxCaption"), "Для группировки переместите столбец сюда");
    EXPECT_EQ(ComponentString("cxSFilterBoolOperatorNotOr"), "НЕ ИЛИ");
    for (const QString &id : ids)
        EXPECT_FALSE(ComponentString(id).isEmpty()) << id.toStdString();
    // Qt's own texts in Russian as well.
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), "Отмена");
}
