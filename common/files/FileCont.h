#pragma once
#include "common/files/FileRecord.h"
#include "platform/zip/Archive.h"

#include "platform/ui/Command.h"

#include <QDialog>
#include <QIcon>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QMenu;
class QMimeData;
class QScrollArea;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTemporaryDir;
class QTreeView;

struct TFileInfo {
    QIcon Icon;
    qint64 Size = 0;
    QString TypeName;
};

struct TFileContSetup {
    TFileHolder Holder = TFileHolder::PricePeriod;
    vh::db::Transaction *Read = nullptr;
    vh::db::Transaction *Write = nullptr;
    // "Импорт в базу" hands the extracted entry to this; without it the command stays disabled.
    std::function<void(const QString &path)> ImportToBase;
};

// The file container: the ZIP archive in the FILES blob of one record, listed with icons, sizes
// and types; files come in by the file dialog, drops and paste, and go out by extraction, the
// clipboard and drags. The catalog keeps a price period's files here ("Файлы", with a preview
// pane), the designer an order's ("Прикрепленные файлы", the changing commands hidden).
// Entries are extracted into a folder of the window's own inside TempFolder(), removed when
// EditFiles ends.
class TFileCont : public QDialog {
    Q_OBJECT
public:
    // The entry's name in the archive, kept on the caption's item while the caption is edited.
    static constexpr int EntryNameRole = Qt::UserRole + 1;

    explicit TFileCont(const TFileContSetup &setup, QWidget *parent = nullptr);
    ~TFileCont() override;

    // The whole visit, modally: the record's archive listed, paths added, the window shown and
    // the changes saved when the user says so.
    void EditFiles(int id, const QStringList &paths);
    // The designer's form: id -1 reads the archive from stream and saves it back there.
    void EditFiles(int id, QByteArray *stream);

    // Adds the files whose names are no entry yet, all or none.
    void AddFiles(const QStringList &paths);
    // The entry extracted into the window's folder; throws when it cannot be written.
    QString ExtractToTemp(const QString &name);
    // outside: name is a path on disk; otherwise an entry of the archive.
    TFileInfo GetFileInfo(const QString &name, bool outside);

    QStringList SelectedNames() const; // in list order
    QStringList EntryNames() const;    // in list order
    bool Changed() const { return FChanged; }
    // The selected entries extracted, as a drag or the clipboard offers them; null without a
    // selection.
    QMimeData *SelectionData(bool forCopy);

    // Runs a drag out with its data (owning it); a QDrag offering copy unless tests set another.
    std::function<void(QMimeData *)> RunDrag;

    QStandardItemModel *Items = nullptr;
    QStackedWidget *Views = nullptr;
    QListView *ListView1 = nullptr;
    QTreeView *ReportView = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Preview = nullptr;
    QLabel *StatusName = nullptr;
    QLabel *StatusType = nullptr;
    QLabel *StatusSize = nullptr;
    QMenu *PopupMenu1 = nullptr;

    vh::ui::Command *miAdd = nullptr;
    vh::ui::Command *miDelete = nullptr;
    vh::ui::Command *miExtract = nullptr;
    vh::ui::Command *miExit = nullptr;
    vh::ui::Command *miCopy = nullptr;
    vh::ui::Command *miPaste = nullptr;
    vh::ui::Command *miIcons = nullptr;
    vh::ui::Command *miSmallIcons = nullptr;
    vh::ui::Command *miList = nullptr;
    vh::ui::Command *miReport = nullptr;
    vh::ui::Command *miPreview = nullptr;
    vh::ui::Command *miOpen = nullptr;
    vh::ui::Command *miEdit = nullptr;
    vh::ui::Command *miPrint = nullptr;
    vh::ui::Command *miProperties = nullptr;
    vh::ui::Command *miImport = nullptr;

    // The commands, as the menus call them.
    void AddClick();
    void DeleteClick();
    void ExtractClick();
    void CopyClick();
    void PasteClick();
    void OpenClick();
    void EditClick();
    void PrintClick();
    void PropertiesClick();
    void ImportClick();
    void UpdateCommands();

    // The list's mouse: a left press, then a move of more than 10 pixels drags the selection out.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildWindow();
    void BuildMenus(QLayout *layout);
    void SetViewStyle(const QAction *style);
    void SetPreviewShown(bool shown);
    void Visit(int id, const QStringList &paths, QByteArray *stream);
    void SaveArchive(QByteArray *stream); // into stream when given, else the record
    void ListEntries();
    void AppendRow(const QString &name, const TFileInfo &info);
    int RowOf(const QString &name) const;
    void EntryRenamed(QStandardItem *item);
    void UpdateEntryFromFile(const QString &name, const QString &path);
    void ShellEdit(bool edit);
    void SelectionShown();
    void ShowPreview(const QString &name);
    bool StartDrag();
    void ShowError(const QString &text);

    TFileContSetup FSetup;
    bool FDesigner;
    std::unique_ptr<TFileRecord> FRecord;
    std::optional<vh::zip::Archive> FArchive;
    std::unique_ptr<QTemporaryDir> FTemp;
    bool FChanged = false;
    bool FRenaming = false; // the caption is being set by EntryRenamed itself
    bool FDragging = false;
    QPoint FDragStart;
};

// The one container window of the program, created at start-up.
extern TFileCont *FileCont;
