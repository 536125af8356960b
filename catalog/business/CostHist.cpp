/*
 * Shows the price periods in a grid, stores changes to them, opens a period's files and starts the
 * separate dealer program. The list is read through one transaction and written through another: a
 * posted row waits as a cached update until afterPost applies it, reopens the list and returns to
 * the same period. The files menu acts on the dataset's current row, and its state comes from
 * CAN_EDIT, which the query computes for the connected user.
 */
#include "catalog/business/CostHist.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "common/files/FileCont.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::Value;

namespace {

// The editor's login and name are shown; CAN_EDIT says whether the connected user may change the
// period's files (nobody else is editing it).
const char CostHistColumns[] =
    "select C.ID, C.DT_TM, C.DBNAME, C.DESCR, C.\"CURRENT\", C.\"ACTIVE\", C.ENABLED,\n"
    "  coalesce(C.HAV_FIL, 0) as HAV_FIL, coalesce(C.EDITED, 0) as EDITED, C.EDIT_USER,\n"
    "  coalesce(C.EDIT_USER, '') || ' (' || coalesce(U.LNAME, '') || ' ' || coalesce(U.FNAME, '') || ' ' ||\n"
    "    coalesce(U.MNAME, '') || ')' as EDIT_USER_NAME,\n"
    "  case when coalesce(C.EDITED, 0) = 0 or upper(C.EDIT_USER) = upper(CURRENT_USER) then 1 else 0 end as CAN_EDIT\n"
    "from S_COST_HYST C left join USERS_PUBLIC U on upper(U.LOGIN) = upper(C.EDIT_USER)";

// Compared with the clicked column's fieldName, so it must stay equal to the name given to the
// files column in the constructor.
const QString FilesColumn = QStringLiteral("HAV_FIL");

} // namespace

TfrCostHist::TfrCostHist(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("frCostHist"));
    // ToolButton1Click launches through this member, so assigning another function replaces the
    // launch.
    StartDetached = [](const QString &program, const QStringList &args) { return QProcess::startDetached(program, args); };
    // The path is built from the program's own folder: an application in /opt/cat/bin looks for
    // /opt/cat/bin/dealersync, whatever the working directory is.
    DealerTool = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dealersync"));
    SetUpQuery(qrCostHist, dm.TrR, QStringLiteral("%1 order by C.ID").arg(QLatin1String(CostHistColumns)));
    // Keeps a posted row in the dataset until afterPost calls ApplyUpdates.
    qrCostHist.setCachedUpdates(true);
    // Writes the five editable columns and leaves out the joined and computed ones. CURRENT and
    // ACTIVE are quoted as in the select, in the parameter names too.
    qrCostHistU.modifySql().setText(
        QStringLiteral("update S_COST_HYST set DESCR = :DESCR, ENABLED = :ENABLED, \"CURRENT\" = :\"CURRENT\",\n"
                       "  \"ACTIVE\" = :\"ACTIVE\", EDITED = :EDITED\n"
                       "where ID = :OLD_ID"));
    // The list is read in TrR and written in TrW, so a reopened list can show a change only after
    // the write is committed; AutoCommit is set for that.
    qrCostHistU.AutoCommit = true;
    qrCostHistU.SetUpdateTransaction(&dm.TrW);
    qrCostHist.setUpdateObject(&qrCostHistU);
    qrCostHist.afterPost = [this](DataSet &) { afterPost(); };

    tvCostHist = RowGrid("tvCostHist", QAbstractItemView::SingleSelection);
    tvCostHist->setParent(this);
    auto *rows = new vh::ui::DataSetModel(&qrCostHist, this);
    vh::ui::DataSetColumn files = CheckColumn("HAV_FIL", "Файлы", Value(1), Value(0));
    // The box merely shows whether the period has files; a click on it opens the menu instead of
    // toggling it.
    files.readOnly = true;
    rows->setColumns({vh::ui::readOnlyColumn(QStringLiteral("ID"), QStringLiteral("ID")),
                      vh::ui::readOnlyColumn(QStringLiteral("DT_TM"), QStringLiteral("Дата")),
                      vh::ui::readOnlyColumn(QStringLiteral("DBNAME"), QStringLiteral("База данных")),
                      GridColumn("DESCR", "Описание"), CheckColumn("CURRENT", "Текущий", Value(1), Value(0)),
                      CheckColumn("ACTIVE", "Активный", Value(1), Value(0)),
                      CheckColumn("ENABLED", "Включен", Value(1), Value(0)), files,
                      CheckColumn("EDITED", "Редактируется", Value(1), Value(0)),
                      vh::ui::readOnlyColumn(QStringLiteral("EDIT_USER_NAME"), QStringLiteral("пользователем"))});
    tvCostHist->setModel(rows);
    FollowFocusedRow(tvCostHist, qrCostHist);
    // Check boxes toggle even in a grid the main window made read-only (no right 55): the change
    // is dropped there.
    OnRecordChanged(rows, qrCostHist, [this] {
        // A grid without edit triggers is taken as read-only and the row is restored. Otherwise
        // the change is posted at once, which leads to afterPost, so no separate save is needed.
        if (tvCostHist->editTriggers() == QAbstractItemView::NoEditTriggers)
            qrCostHist.cancel();
        else
            qrCostHist.post();
    });

    pmFiles = new QMenu(this);
    miFiles = pmFiles->addAction(QStringLiteral("Файлы"));
    connect(miFiles, &QAction::triggered, this, [this] { RunCommand([this] { miFilesClick(); }); });
    tvCostHist->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvCostHist, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The position arrives in viewport coordinates, which is what indexAt expects and why the
        // viewport does the mapping. A right click below the last row opens nothing.
        if (tvCostHist->indexAt(at).isValid())
            showFilesMenu(tvCostHist->viewport()->mapToGlobal(at));
    });
    connect(tvCostHist, &QAbstractItemView::clicked, this, [this, rows](const QModelIndex &index) {
        const auto &columns = rows->columns();
        // The column is looked up by field name rather than by a fixed position, so reordering the
        // columns keeps this working. The clicked signal carries no position, hence the cursor's.
        if (index.column() < static_cast<int>(columns.size()) && columns[static_cast<size_t>(index.column())].fieldName == FilesColumn)
            showFilesMenu(QCursor::pos());
    });

    auto *title = new QLabel(QStringLiteral("Ценовые периоды"), this);
    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("btCompRefresh"));
    refresh->setText(QStringLiteral("Обновить"));
    auto *create = new QToolButton(this);
    create->setObjectName(QStringLiteral("ToolButton1"));
    create->setText(QStringLiteral("Создать"));
    connect(refresh, &QToolButton::clicked, this, [this] { RunCommand([this] { RefreshData(); }); });
    connect(create, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    auto *bar = new QHBoxLayout;
    bar->addWidget(title);
    bar->addStretch();
    bar->addWidget(refresh);
    bar->addWidget(create);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(tvCostHist);
}

// The grid goes before the list it shows.
TfrCostHist::~TfrCostHist()
{
    // The base QWidget would delete the grid only after the member qrCostHist is gone, leaving it
    // for a moment over a destroyed dataset. Deleting it here also takes it off the parent's list
    // of children, so it is not deleted twice.
    delete tvCostHist;
}

void TfrCostHist::RefreshData()
{
    Reopen(qrCostHist);
}

void TfrCostHist::ToolButton1Click()
{
    // Never one found on the search path: the tool of this installation works on its database.
    if (!QFileInfo(DealerTool).isExecutable()) {
        AppMessageBox(QStringLiteral("Не найдена программа работы с дилерами:\r\n") + QDir::toNativeSeparators(DealerTool),
                      vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    // The result tells just whether the program started. It runs on independently, and the list is
    // not reloaded afterwards, so periods it adds appear after a refresh.
    if (!StartDetached(DealerTool, {QStringLiteral("/page:2")}))
        AppMessageBox(QStringLiteral("Не удалось запустить программу работы с дилерами:\r\n") +
                          QDir::toNativeSeparators(DealerTool),
                      vh::ui::MbOk | vh::ui::MbIconError);
}

// Sets the item for the current period. With no row it is disabled under its plain caption. With
// EDITED 1 and EDIT_USER "OP1", the user "op1" gets it enabled, as the query ignores case, while
// "OP2" sees it disabled with the editor's login and name in the caption.
void TfrCostHist::cxGridPopupMenu1Popup()
{
    // Tested before any field is read, so a closed or empty list never reaches fieldByName.
    const bool any = qrCostHist.active() && !qrCostHist.isEmpty();
    const bool canEdit = any && qrCostHist.fieldByName(QStringLiteral("CAN_EDIT")).asInteger() == 1;
    miFiles->setEnabled(canEdit);
    miFiles->setText(canEdit || !any ? QStringLiteral("Файлы")
                                     : QStringLiteral("Файлы редактируются пользователем ") +
                                           qrCostHist.fieldByName(QStringLiteral("EDIT_USER_NAME")).asString());
}

void TfrCostHist::miFilesClick()
{
    if (!qrCostHist.active() || qrCostHist.isEmpty())
        return;
    // Remembered before the files are edited, because RefreshData reopens the query and loses the
    // current row.
    const int id = qrCostHist.fieldByName(QStringLiteral("ID")).asInteger();
    TFileCont files(TFileContSetup{TFileHolder::PricePeriod, &FDM.TrR, &FDM.TrW, ImportToBase}, this);
    files.EditFiles(id, QStringList());
    // Editing may have changed the file and editing marks shown in the row.
    RefreshData();
    qrCostHist.locate(QStringLiteral("ID"), Value(id));
}

void TfrCostHist::showFilesMenu(const QPoint &globalPos)
{
    // Must come before the popup, since the menu item still holds the state of the period it was
    // last opened for.
    cxGridPopupMenu1Popup();
    pmFiles->popup(globalPos);
}

// Reopened after each write, back on the same period.
void TfrCostHist::afterPost()
{
    // The order matters: the ID is taken while the row is still current, the cached change is
    // applied before the reopening would discard it, and then the row is found again. If the
    // period no longer exists, locate finds nothing and its result is ignored.
    const Value id = qrCostHist.fieldByName(QStringLiteral("ID")).value();
    qrCostHistU.ApplyUpdates();
    Reopen(qrCostHist);
    qrCostHist.locate(QStringLiteral("ID"), id);
}
