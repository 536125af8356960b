/*
 * Carries out the window's commands on the selected entries. Those that hand a file to another
 * program, the clipboard or the import get it through ExtractToTemp, since these take a path on
 * disk and not bytes from the archive; ExtractClick writes to a folder the user picks instead.
 * Changes go to FArchive in memory and to the rows of Items, and raise FChanged, which Visit looks
 * at once the window has closed. FArchive holds a value only during a visit, so the commands rely
 * on one running.
 */
#include "common/files/FileCont.h"

#include "common/files/FileMime.h"
#include "common/files/FileSize.h"
#include "common/files/ShellVerbs.h"
#include "designer/util/FileUtils.h"
#include "platform/ui/UiHandler.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListView>
#include <QMimeData>
#include <QStandardItemModel>

void TFileCont::AddClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Open1"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (vh::ui::showModal(&dialog) == vh::ui::mrOk)
        AddFiles(dialog.selectedFiles());
}

void TFileCont::DeleteClick()
{
    // The names are copied out first, because removing rows changes the selection they come from.
    const QStringList names = SelectedNames();
    try {
        for (const QString &name : names) {
            // The archive goes before the row: if remove throws, the entry keeps its row and the
            // loop ends. With a, b and c selected and a failure at b, a is gone and b and c stay
            // in both places.
            FArchive->remove(name);
            Items->removeRow(RowOf(name));
            FChanged = true;
        }
    } catch (const vh::zip::Error &error) {
        ShowError(QString::fromStdString(error.what()));
    }
}

void TFileCont::ExtractClick()
{
    const QStringList names = SelectedNames();
    if (names.isEmpty())
        return;
    QFileDialog dialog(this, QStringLiteral("Укажите папку для сохранения файлов"));
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    const QDir folder(dialog.selectedFiles().first());
    for (const QString &name : names) {
        const std::optional<QString> fileName = vh::zip::safeFileName(name);
        const QString path = folder.filePath(fileName.value_or(QString()));
        try {
            // A name that safeFileName turns down, a failed extraction and a failed write all
            // reach the one message below. It ends the loop, and files already written stay in the
            // folder.
            if (!fileName || !WriteWholeFile(path, FArchive->extract(name)))
                throw vh::zip::Error("write");
        } catch (const vh::zip::Error &) {
            ShowError(QStringLiteral("Файл не извлечен: ") + QDir::toNativeSeparators(path));
            return;
        }
    }
}

// All or nothing: one entry that fails to extract gives null after its message, never a shorter
// list. The caller owns the result.
QMimeData *TFileCont::SelectionData(bool forCopy)
{
    const QStringList names = SelectedNames();
    if (names.isEmpty())
        return nullptr;
    QStringList paths;
    try {
        for (const QString &name : names)
            paths.append(ExtractToTemp(name));
    } catch (const vh::zip::Error &error) {
        ShowError(QString::fromStdString(error.what()));
        return nullptr;
    }
    return FileListMimeData(paths, forCopy ? TFileTransfer::Copy : TFileTransfer::Drag);
}

void TFileCont::CopyClick()
{
    // The clipboard takes ownership of the data. On null it keeps what it held before.
    if (QMimeData *data = SelectionData(true))
        QGuiApplication::clipboard()->setMimeData(data);
}

// A clipboard without local files gives an empty list, for which AddFiles changes nothing.
void TFileCont::PasteClick() { AddFiles(FileListFromMime(QGuiApplication::clipboard()->mimeData())); }

void TFileCont::UpdateEntryFromFile(const QString &name, const QString &path)
{
    // Reading comes first, so an unreadable file leaves the entry as it was. An error thrown by
    // replace is left to ShellEdit, and then neither the size column nor FChanged is touched.
    const std::optional<QByteArray> data = ReadWholeFile(path);
    if (!data) {
        ShowError(QStringLiteral("Файл не прочитан: ") + name);
        return;
    }
    FArchive->replace(name, *data, vh::zip::Fastest);
    Items->item(RowOf(name), 1)->setText(FormatFileSize(data->size()));
    FChanged = true;
}

// Opens the first selected entry only. The other program works on the extracted copy, so the
// archive learns of an edit only when UpdateEntryFromFile reads that copy back.
void TFileCont::ShellEdit(bool edit)
{
    const QStringList names = SelectedNames();
    if (names.isEmpty())
        return;
    const QString &name = names.first();
    try {
        const QString path = ExtractToTemp(name);
        if (!FileOpener()(path)) {
            ShowError(QStringLiteral("Файл не открыт: ") + name);
            return;
        }
        // The designer only shows an order's files: opening changes nothing there.
        if (FDesigner && !edit)
            return;
        // The desktop's opener gives no process to watch: the user says when the file is done.
        const QString question =
            edit ? QStringLiteral("Нажмите OK по завершении редактирования файла")
                 : QStringLiteral("Нажмите \"OK\" по завершении редактирования файла или \"Отмена\", если файл "
                                  "не редактировался");
        // The modal box holds this method until the user answers, which keeps the copy from being
        // read too early. OK stores it without comparing contents, so FChanged is set even for an
        // unedited file; any other answer leaves the entry alone.
        if (vh::ui::messageBox(question, QStringLiteral("Редактировать"), vh::ui::MbOkCancel | vh::ui::MbIconWarning) ==
            vh::ui::IdOk)
            UpdateEntryFromFile(name, path);
    } catch (const vh::zip::Error &error) {
        ShowError(QString::fromStdString(error.what()));
    }
}

void TFileCont::OpenClick() { ShellEdit(false); }

void TFileCont::EditClick() { ShellEdit(true); }

void TFileCont::PrintClick()
{
    const QStringList names = SelectedNames();
    if (names.isEmpty())
        return;
    try {
        if (!PrintFile(ExtractToTemp(names.first())))
            ShowError(QStringLiteral("Файл не напечатан: ") + names.first());
    } catch (const vh::zip::Error &error) {
        ShowError(QString::fromStdString(error.what()));
    }
}

void TFileCont::PropertiesClick()
{
    const QStringList names = SelectedNames();
    if (names.isEmpty())
        return;
    const QString &name = names.first();
    const TFileInfo info = GetFileInfo(name, false);
    QDateTime modified;
    // TFileInfo carries no date, so it is looked up in the archive's own list. If no entry
    // matches, modified stays invalid and prints as empty text.
    for (const vh::zip::EntryInfo &entry : FArchive->entries())
        if (entry.name == name)
            modified = entry.modified;
    // The single arg call fills all four places in one pass, so a name such as "a%2.txt" is shown
    // as it is and its "%2" is not replaced by the type.
    const QString text =
        QStringLiteral("Имя: %1\nТип: %2\nРазмер: %3\nИзменен: %4")
            .arg(name, info.TypeName, FormatFileSize(info.Size), modified.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    vh::ui::messageBox(text, QStringLiteral("Cвойства"), vh::ui::MbOk | vh::ui::MbIconInformation);
}

void TFileCont::ImportClick()
{
    const QStringList names = SelectedNames();
    if (names.isEmpty() || !FSetup.ImportToBase)
        return;
    try {
        const QString path = ExtractToTemp(names.first());
        // The workbook is read before the visit ends and its folder goes.
        FSetup.ImportToBase(path);
        // Reached only if the import did not throw. Closing the window lets Visit go on to its
        // save question and its clean-up.
        accept();
    } catch (const vh::zip::Error &error) {
        ShowError(QString::fromStdString(error.what()));
    }
}
