/*
 * Shows the entries of an archive in a dialog and lets the user act on them by menu, shortcut,
 * double click or drag and drop. ListEntries turns the archive's entries into rows of one item
 * model, which an icon list and a table both display with a common selection. A change of
 * selection drives the rest: SelectedNames gives the chosen entries, UpdateCommands adjusts the
 * commands, and SelectionShown fills the status bar and the preview. Files dropped from outside go
 * to AddFiles, while a mouse drag is recognised in eventFilter and carried out through RunDrag.
 * For an order's files the window is smaller, has no preview and hides the commands that change
 * them.
 */
#include "common/files/FileCont.h"

#include "common/files/FileMime.h"
#include "common/files/FileSize.h"
#include "common/files/ShellVerbs.h"
#include "designer/util/FileUtils.h"
#include "platform/ui/UiHandler.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

TFileCont *FileCont = nullptr;

namespace {

// Compared with the Manhattan distance, and it must be exceeded: 6 across and 4 down make 10 and
// start nothing, 7 and 4 make 11 and start a drag.
constexpr int DragDistance = 10;

// Takes the desktop theme's icon for the type and falls back to the generic file icon where the
// theme has none. The provider is built on the first call and then kept.
QIcon iconForMime(const QMimeType &mime)
{
    static const QFileIconProvider provider;
    return QIcon::fromTheme(mime.iconName(), provider.icon(QFileIconProvider::File));
}

} // namespace

TFileCont::TFileCont(const TFileContSetup &setup, QWidget *parent)
    : QDialog(parent), FSetup(setup), FDesigner(setup.Holder == TFileHolder::Order)
{
    setObjectName(QStringLiteral("FileCont"));
    // Both connections are dereferenced here, so without either of them FRecord stays empty.
    if (FSetup.Read && FSetup.Write)
        FRecord = std::make_unique<TFileRecord>(FSetup.Holder, *FSetup.Read, *FSetup.Write);
    // Kept as a function object, so the step that blocks can be replaced: exec returns only when
    // the drag is over. The QDrag takes ownership of data. Offering only a copy means that a drop
    // target is not invited to move the entries away.
    RunDrag = [this](QMimeData *data) {
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    };
    BuildWindow();
}

TFileCont::~TFileCont() = default;

// The order matters: the views need the model, the commands must exist before SetViewStyle and
// UpdateCommands use them, and the handlers connected early read their members only when they run.
void TFileCont::BuildWindow()
{
    setWindowTitle(FDesigner ? QStringLiteral("Прикрепленные файлы") : QStringLiteral("Файлы"));
    resize(FDesigner ? QSize(651, 486) : QSize(1043, 751));
    setAcceptDrops(true);

    Items = new QStandardItemModel(0, 3, this);
    Items->setHorizontalHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Размер"), QStringLiteral("Тип")});
    // The signal comes for a change to any item already in the model, whether typed by the user or
    // made by code.
    connect(Items, &QStandardItemModel::itemChanged, this, &TFileCont::EntryRenamed);

    ListView1 = new QListView;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ReportView = new QTreeView;
    ReportView->setObjectName(QStringLiteral("ReportView"));
    ReportView->setRootIsDecorated(false);
    ListView1->setModel(Items);
    ReportView->setModel(Items);
    // Must follow both setModel calls, since setModel gives a view a fresh selection model. With
    // one shared model the selection survives a change of view, and a single connection below
    // serves both.
    ReportView->setSelectionModel(ListView1->selectionModel());
    ReportView->header()->resizeSection(0, 100);
    ReportView->header()->resizeSection(1, 100);
    ReportView->header()->resizeSection(2, 200);
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(ListView1), static_cast<QAbstractItemView *>(ReportView)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Double click is left out of the edit triggers because it opens the file.
        view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Mouse events arrive at the viewport, not at the view itself, so the filter has to sit
        // there.
        view->viewport()->installEventFilter(this);
        // PopupMenu1 does not exist yet at this point; the lambda reads the member when the menu
        // is asked for, after BuildMenus has made it.
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &pos) { PopupMenu1->popup(view->viewport()->mapToGlobal(pos)); });
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { OpenClick(); });
    }
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdateCommands();
        SelectionShown();
    });
    Views = new QStackedWidget;
    Views->addWidget(ListView1);
    Views->addWidget(ReportView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildMenus(layout);
    if (FDesigner) {
        layout->addWidget(Views, 1);
    } else {
        ScrollBox1 = new QScrollArea;
        ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
        Preview = new QLabel;
        Preview->setAlignment(Qt::AlignCenter);
        ScrollBox1->setWidget(Preview);
        ScrollBox1->setWidgetResizable(true);
        auto *splitter = new QSplitter;
        splitter->addWidget(Views);
        splitter->addWidget(ScrollBox1);
        // width() already gives the 1043 set by resize above, so the list gets 270 and the preview
        // 1043 - 271 = 772.
        splitter->setSizes({270, width() - 271});
        layout->addWidget(splitter, 1);
    }
    auto *status = new QStatusBar;
    StatusName = new QLabel;
    StatusType = new QLabel;
    StatusSize = new QLabel;
    StatusName->setMinimumWidth(200);
    StatusType->setMinimumWidth(200);
    StatusSize->setMinimumWidth(100);
    status->addWidget(StatusName);
    status->addWidget(StatusType);
    status->addWidget(StatusSize);
    layout->addWidget(status);

    SetViewStyle(miIcons);
    UpdateCommands();
}

void TFileCont::BuildMenus(QLayout *layout)
{
    auto *bar = new QMenuBar;
    layout->setMenuBar(bar);
    PopupMenu1 = new QMenu(this);

    // Adding the command to the dialog itself ties its shortcut to the window, so it does not
    // depend on a menu being open.
    auto action = [this](const QString &text, void (TFileCont::*slot)(), const QKeySequence &keys = {}) {
        auto *result = new vh::ui::Command(text, this);
        result->setShortcut(keys);
        result->handle(this, slot);
        addAction(result);
        return result;
    };
    miAdd = action(QStringLiteral("Добавить"), &TFileCont::AddClick);
    miDelete = action(QStringLiteral("Удалить"), &TFileCont::DeleteClick);
    miExtract = action(QStringLiteral("Извлечь"), &TFileCont::ExtractClick);
    miExit = new vh::ui::Command(QStringLiteral("Выход"), this);
    miExit->handle(this, &QDialog::accept);
    miCopy = action(QStringLiteral("Копировать"), &TFileCont::CopyClick, QKeySequence::Copy);
    miPaste = action(QStringLiteral("Вставить"), &TFileCont::PasteClick, QKeySequence::Paste);
    miOpen = action(QStringLiteral("Открыть"), &TFileCont::OpenClick);
    miEdit = action(QStringLiteral("Редактировать"), &TFileCont::EditClick);
    miPrint = action(QStringLiteral("Печать"), &TFileCont::PrintClick);
    miProperties = action(QStringLiteral("Cвойства"), &TFileCont::PropertiesClick);
    miImport = action(QStringLiteral("Импорт в базу"), &TFileCont::ImportClick);

    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    file->addActions({miAdd, miDelete, miExtract});
    file->addSeparator();
    file->addAction(miExit);
    QMenu *edit = bar->addMenu(QStringLiteral("Правка"));
    edit->addActions({miCopy, miPaste});

    QMenu *view = bar->addMenu(QStringLiteral("Вид"));
    // An action group is exclusive by default: ticking one style unticks the one before.
    auto *styles = new QActionGroup(this);
    auto style = [this, styles](const QString &text) {
        auto *result = new vh::ui::Command(text, this);
        result->setCheckable(true);
        result->handle(this, [this, result] { SetViewStyle(result); });
        styles->addAction(result);
        return result;
    };
    miIcons = style(QStringLiteral("Значки"));
    miSmallIcons = style(QStringLiteral("Мелкие значки"));
    miList = style(QStringLiteral("Список"));
    miReport = style(QStringLiteral("Таблица"));
    miIcons->setChecked(true);
    view->addActions(styles->actions());
    if (!FDesigner) {
        view->addSeparator();
        miPreview = new vh::ui::Command(QStringLiteral("Просмотр"), this);
        miPreview->setCheckable(true);
        // Ticked before the handler is attached, because SetPreviewShown uses ScrollBox1, which
        // BuildWindow creates only after this method returns.
        miPreview->setChecked(true);
        miPreview->handle(this, [this] { SetPreviewShown(miPreview->isChecked()); });
        view->addAction(miPreview);
    }

    PopupMenu1->addAction(miOpen);
    PopupMenu1->setDefaultAction(miOpen);
    PopupMenu1->addActions({miEdit, miPrint, miProperties});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({miAdd, miDelete, miExtract});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({miCopy, miPaste});
    // Only the menu entry is conditional. miImport itself is made in both modes, as UpdateCommands
    // uses it without a check.
    if (!FDesigner) {
        PopupMenu1->addSeparator();
        PopupMenu1->addAction(miImport);
    }
    // Most commands depend on the selection, but pasting depends on the clipboard, which other
    // programs change too. So the state is worked out again when the clipboard reports a change
    // and once more just before these menus appear.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFileCont::UpdateCommands);
    connect(edit, &QMenu::aboutToShow, this, &TFileCont::UpdateCommands);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TFileCont::UpdateCommands);

    // The designer only looks at an order's files: it opens, prints, extracts, copies and drags them.
    if (FDesigner)
        for (vh::ui::Command *changing : {miDelete, miAdd, miPaste, miEdit})
            changing->setVisible(false);
}

// Expects one of the four style commands and compares pointers. The table is a separate page of
// the stack; the other three are settings of ListView1. For example, miSmallIcons gives 16-pixel
// icons running left to right, while miList gives the same icons running top to bottom and
// wrapping into columns.
void TFileCont::SetViewStyle(const QAction *style)
{
    const bool report = style == miReport;
    Views->setCurrentWidget(report ? static_cast<QWidget *>(ReportView) : ListView1);
    if (report)
        return;
    const bool large = style == miIcons;
    ListView1->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    ListView1->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    ListView1->setFlow(style == miList ? QListView::TopToBottom : QListView::LeftToRight);
    ListView1->setWrapping(true);
    ListView1->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user move items about freely; static items leave dragging
    // to eventFilter.
    ListView1->setMovement(QListView::Static);
}

// Needs ScrollBox1 and Preview, which the designer's window does not have, so it is reached only
// through miPreview.
void TFileCont::SetPreviewShown(bool shown)
{
    ScrollBox1->setVisible(shown);
    if (!shown)
        Preview->clear();
}

void TFileCont::UpdateCommands()
{
    const bool selected = !SelectedNames().isEmpty();
    for (vh::ui::Command *command : {miDelete, miExtract, miOpen, miCopy, miProperties, miEdit})
        command->setWanted(selected);
    miPrint->setWanted(selected && CanPrintFiles());
    miImport->setWanted(selected && FSetup.ImportToBase);
    miPaste->setWanted(!FileListFromMime(QGuiApplication::clipboard()->mimeData()).isEmpty());
}

// The selection model lists rows in no promised order, so they are sorted: rows 4 and 1 come back
// as 1, 4, and the first name is the topmost one. Names come from EntryNameRole, not from the
// caption, whose text the user can edit.
QStringList TFileCont::SelectedNames() const
{
    QModelIndexList rows = ListView1->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList names;
    for (const QModelIndex &row : rows)
        names.append(row.data(EntryNameRole).toString());
    return names;
}

QStringList TFileCont::EntryNames() const
{
    QStringList names;
    for (int row = 0; row < Items->rowCount(); ++row)
        names.append(Items->item(row, 0)->data(EntryNameRole).toString());
    return names;
}

// EntryNames is in row order, so the index is the row. The result is -1 for an unknown name; the
// comparison is case-sensitive.
int TFileCont::RowOf(const QString &name) const { return static_cast<int>(EntryNames().indexOf(name)); }

// Stores the name twice, as the editable caption and under EntryNameRole, so that the entry's name
// is still known after the caption is edited. The items are filled before they join the model,
// hence no itemChanged reaches EntryRenamed from here. The model then owns them.
void TFileCont::AppendRow(const QString &name, const TFileInfo &info)
{
    auto *caption = new QStandardItem(info.Icon, name);
    caption->setData(name, EntryNameRole);
    auto *size = new QStandardItem(FormatFileSize(info.Size));
    size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *type = new QStandardItem(info.TypeName);
    size->setEditable(false);
    type->setEditable(false);
    Items->appendRow({caption, size, type});
}

// With outside set, name is a path on disk and the file itself is examined. Otherwise it is an
// archive entry, and the size is looked up by name, keeping its default if there is no archive or
// no such entry.
TFileInfo TFileCont::GetFileInfo(const QString &name, bool outside)
{
    static const QMimeDatabase mimes;
    TFileInfo info;
    if (outside) {
        const QFileInfo file(name);
        const QMimeType mime = mimes.mimeTypeForFile(file);
        info.Icon = iconForMime(mime);
        info.Size = file.size();
        info.TypeName = mime.comment();
        return info;
    }
    // An entry is not a file on disk, so its type is judged by the extension alone.
    const QMimeType mime = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    info.Icon = iconForMime(mime);
    info.TypeName = mime.comment();
    if (FArchive)
        for (const vh::zip::EntryInfo &entry : FArchive->entries())
            if (entry.name == name)
                info.Size = entry.size;
    return info;
}

void TFileCont::ListEntries()
{
    // Removing the rows keeps the column headers, which clear() would drop as well.
    Items->removeRows(0, Items->rowCount());
    // GetFileInfo walks all entries again for each row, so the work grows with the square of their
    // number: 100 entries take 10,000 name comparisons.
    for (const vh::zip::EntryInfo &entry : FArchive->entries())
        AppendRow(entry.name, GetFileInfo(entry.name, false));
}

// With several files selected the topmost one is described. An empty selection returns early and
// leaves the last file's details in place.
void TFileCont::SelectionShown()
{
    const QStringList names = SelectedNames();
    if (names.isEmpty())
        return;
    const QString &name = names.first();
    const TFileInfo info = GetFileInfo(name, false);
    StatusName->setText(name);
    StatusType->setText(info.TypeName);
    StatusSize->setText(FormatFileSize(info.Size));
    if (miPreview && miPreview->isChecked())
        ShowPreview(name);
}

// Clears first, so a file that is no picture, or cannot be loaded, leaves the pane blank rather
// than showing the previous one.
void TFileCont::ShowPreview(const QString &name)
{
    Preview->clear();
    if (!IsPictureFile(name))
        return;
    // Override cursors are stacked, so this needs exactly one restore. Catching the extraction
    // error below lets control reach it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPixmap picture;
    try {
        picture.load(ExtractToTemp(name));
    } catch (const std::exception &) {
        picture = QPixmap(); // an entry that cannot be extracted shows no preview
    }
    QApplication::restoreOverrideCursor();
    // Fits the picture to the pane, enlarging small ones too: in a 700x600 viewport, 1400x600
    // becomes 700x300 and 350x100 becomes 700x200. The size is taken at this moment only.
    if (!picture.isNull())
        Preview->setPixmap(
            picture.scaled(ScrollBox1->viewport()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// FDragging means that the left button went down in a view and no drag has begun since. Events
// still pass on to the view, so a press selects as usual; only the move that led to a drag is
// swallowed. If StartDrag finds nothing to drag, the move goes on to the view and the next one
// tries again.
bool TFileCont::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ListView1->viewport() && watched != ReportView->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            FDragging = true;
            FDragStart = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        FDragging = false;
        break;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!FDragging)
            FDragStart = mouse->position().toPoint();
        else if ((mouse->position().toPoint() - FDragStart).manhattanLength() > DragDistance && StartDrag())
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFileCont::StartDrag()
{
    QMimeData *data = SelectionData(false);
    if (!data)
        return false;
    // Reset before RunDrag, which blocks: the button is released during the drag, and the filter
    // may not see that release. Left set, the next plain mouse move could start another drag.
    FDragging = false;
    RunDrag(data);
    return true;
}

// Only data that yields at least one file path is accepted; dragMoveEvent and dropEvent apply the
// same test.
void TFileCont::dragEnterEvent(QDragEnterEvent *event)
{
    if (!FileListFromMime(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFileCont::dragMoveEvent(QDragMoveEvent *event)
{
    if (!FileListFromMime(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFileCont::dropEvent(QDropEvent *event)
{
    const QStringList paths = FileListFromMime(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    AddFiles(paths);
}
