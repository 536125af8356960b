/*
 * Runs one visit to an archive from loading to saving, and makes the changes that adding and
 * renaming bring. Visit drops what the last visit left, loads the bytes from the stream or the
 * record into FArchive, blocks in the modal window and saves only if FChanged is set and the user
 * agrees. In between, the other methods share FArchive, FTemp and Items, and Visit clears all
 * three at the end.
 */
#include "common/files/FileCont.h"

#include "common/files/FileMime.h"
#include "common/files/FileSize.h"
#include "designer/util/FileUtils.h"
#include "platform/ui/UiHandler.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

// Designer's id of an archive that lives in the caller's stream, not in an order.
constexpr int StreamId = -1;

} // namespace

void TFileCont::EditFiles(int id, const QStringList &paths) { Visit(id, paths, nullptr); }

void TFileCont::EditFiles(int id, QByteArray *stream)
{
    // Visit reads through the stream for this id, so a null one must stop here. With any other id
    // the designer uses the record, and the stream is neither read nor written.
    if (FDesigner && id == StreamId && !stream)
        return;
    Visit(id, {}, stream);
}

void TFileCont::Visit(int id, const QStringList &paths, QByteArray *stream)
{
    const bool inStream = FDesigner && id == StreamId;
    if (!inStream && !FRecord)
        return; // made without a connection: there is no record to keep files in
    Items->removeRows(0, Items->rowCount());
    FChanged = false;
    FArchive.reset();
    // A folder of this visit only: the rest of the temporary folder belongs to others.
    const QString base = TempFolder();
    // Without a base folder FTemp stays null: the visit goes on, but ExtractToTemp throws.
    FTemp = base.isEmpty() ? nullptr : std::make_unique<QTemporaryDir>(base + QStringLiteral("/files-XXXXXX"));
    try {
        QByteArray stored;
        if (inStream)
            stored = *stream;
        else
            stored = FRecord->Open(id);
        // Only zip errors from loading and listing count as damage. Later ones skip this flag and
        // reach the outer handler with their own text.
        bool damaged = false;
        try {
            FArchive.emplace(stored, vh::zip::NameCodePage::Cp866);
            ListEntries();
        } catch (const vh::zip::Error &) {
            damaged = true;
        }
        if (damaged) {
            ShowError(QStringLiteral("Архив файлов поврежден."));
        } else {
            // Needs FArchive filled and FChanged already reset: files added here count as changes,
            // so the save question comes even if the user just closes the window.
            AddFiles(paths);
            UpdateCommands();
            vh::ui::showModal(this);
            if (FChanged && vh::ui::messageBox(QStringLiteral("Сохранить изменения?"), QStringLiteral("Выход"),
                                               vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes)
                SaveArchive(inStream ? stream : nullptr);
        }
    } catch (const std::exception &error) {
        // The caller hears nothing of it; the user does, and nothing was written.
        ShowError(QString::fromStdString(error.what()));
    }
    // Runs after a damaged archive or a caught error too. FChanged is left alone, so Changed()
    // still answers for this visit until the next one starts.
    FArchive.reset();
    if (FRecord)
        FRecord->Close();
    // Destroying the QTemporaryDir deletes the folder with the extracted files.
    FTemp.reset();
    Items->removeRows(0, Items->rowCount());
}

void TFileCont::SaveArchive(QByteArray *stream)
{
    try {
        // The bytes are complete before the stream is assigned, so a failure here leaves the
        // caller's data as it was. Errors end in this method, and Visit goes on to its clean-up.
        const QByteArray bytes = FArchive->bytes();
        if (stream)
            *stream = bytes;
        else
            FRecord->Save(bytes);
    } catch (const std::exception &error) {
        ShowError(QStringLiteral("Файлы не сохранены: ") + QString::fromStdString(error.what()));
    }
}

void TFileCont::ShowError(const QString &text)
{
    vh::ui::messageBox(text, windowTitle(), vh::ui::MbOk | vh::ui::MbIconError);
}

// Works in two passes: every file is read before the first is added, so an unreadable one ends the
// call with the archive untouched.
void TFileCont::AddFiles(const QStringList &paths)
{
    if (!FArchive)
        return;
    struct Incoming {
        QString path;
        QString name;
        QByteArray data;
    };
    std::vector<Incoming> incoming;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        // Skipped without a message: a path with no file name, a name already in the archive, and
        // a repeat within the batch. Of /a/x.txt and /b/x.txt only the first comes in.
        const bool known =
            name.isEmpty() || FArchive->contains(name) ||
            std::any_of(incoming.begin(), incoming.end(), [&](const Incoming &i) { return i.name == name; });
        if (known)
            continue;
        std::optional<QByteArray> data = ReadWholeFile(path);
        if (!data) {
            ShowError(QStringLiteral("Файл не прочитан: ") + QDir::toNativeSeparators(path));
            return;
        }
        incoming.push_back({path, name, std::move(*data)});
    }
    for (size_t added = 0; added < incoming.size(); ++added) {
        try {
            FArchive->add(incoming[added].name, incoming[added].data, vh::zip::Fastest);
        } catch (const vh::zip::Error &error) {
            // Takes back what this call added. If the third file fails, added is 2 and entries 0
            // and 1 are removed. Rows are appended only after this loop, so none need undoing.
            for (size_t undo = 0; undo < added; ++undo)
                FArchive->remove(incoming[undo].name);
            ShowError(QString::fromStdString(error.what()));
            return;
        }
    }
    for (const Incoming &file : incoming)
        AppendRow(file.name, GetFileInfo(file.path, true));
    if (!incoming.empty())
        FChanged = true;
}

// A missing archive or folder, a refused name and a failed write throw the same type, so callers
// need one handler.
QString TFileCont::ExtractToTemp(const QString &name)
{
    const std::optional<QString> fileName = vh::zip::safeFileName(name);
    if (!FArchive || !FTemp || !FTemp->isValid() || !fileName)
        throw vh::zip::Error("Файл не извлечен: " + name.toStdString());
    const QString path = FTemp->filePath(*fileName);
    if (!WriteWholeFile(path, FArchive->extract(name)))
        throw vh::zip::Error("Файл не извлечен: " + path.toStdString());
    return path;
}

void TFileCont::EntryRenamed(QStandardItem *item)
{
    if (item->column() != 0 || FRenaming)
        return;
    // The item's text is already the new caption; the role still holds the name the archive knows.
    const QString oldName = item->data(EntryNameRole).toString();
    const QString newName = item->text();
    if (newName == oldName)
        return;
    bool renamed = false;
    // The name must come through safeFileName unchanged and be free. Renaming a.txt to an existing
    // b.txt puts the caption back to a.txt.
    if (FArchive && vh::zip::safeFileName(newName) == newName && !FArchive->contains(newName)) {
        try {
            FArchive->rename(oldName, newName);
            renamed = true;
        } catch (const vh::zip::Error &) {
            renamed = false; // the old caption comes back below
        }
    }
    // Setting the caption back or the new name would come here again.
    FRenaming = true;
    if (renamed) {
        item->setData(newName, EntryNameRole);
        FChanged = true;
    } else {
        item->setText(oldName);
    }
    FRenaming = false;
}
