/*
 * Lets the user write, build or load SQL, run it, and then commit or roll back the result. The
 * editor's text is the one thing that is executed: the builder, the templates and opened or
 * dropped files all change it, and btExecuteClick reads it back. The data module's script queries
 * and the transactions TrR and TrW are shared state: filling the tree and running a script both
 * use ScriptRead, and the results grid reads from it through FResults. The constructor only builds
 * and connects the widgets; FormShow has to follow to set the starting text and fill the tree.
 */
#include "catalog/exchange/Scripts.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/exchange/ParamsFrm.h"
#include "catalog/exchange/QueryBuilder.h"
#include "catalog/exchange/QueryBuilderText.h"
#include "catalog/exchange/ScriptRun.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"
#include "platform/ui/ViewportEvents.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tab indices. They must follow the order of the addTab calls in the constructor, because the
// current index is compared with and set to these values.
enum Page { EditorPage, BuilderPage, ResultsPage };

// System tables are left out by the flag and views by their source. The alias FNAME is the column
// FillTree reads, so each of these queries has to supply it.
const QString TablesQuery = QStringLiteral(
    "SELECT RDB$RELATIONS.RDB$RELATION_NAME FNAME\nFROM RDB$RELATIONS\nWHERE RDB$RELATIONS.RDB$SYSTEM_FLAG = 0\n"
    "AND RDB$RELATIONS.RDB$VIEW_SOURCE IS NULL\nORDER BY RDB$RELATIONS.RDB$RELATION_NAME");
// Fields come in their declared order; TABLE_NAME is bound to a name that TablesQuery returned.
const QString FieldsQuery = QStringLiteral(
    "SELECT RDB$RELATION_FIELDS.RDB$FIELD_NAME FNAME\nFROM RDB$RELATION_FIELDS\n"
    "WHERE RDB$RELATION_FIELDS.RDB$SYSTEM_FLAG = 0\nAND RDB$RELATION_FIELDS.RDB$RELATION_NAME = :TABLE_NAME\n"
    "ORDER BY RDB$RELATION_FIELDS.RDB$FIELD_POSITION");
// Only procedures with output parameters are listed, since those are the ones a select can take
// columns from.
const QString ProceduresQuery = QStringLiteral(
    "SELECT RDB$PROCEDURES.RDB$PROCEDURE_NAME FNAME\nFROM RDB$PROCEDURES\nWHERE RDB$PROCEDURES.RDB$SYSTEM_FLAG = 0\n"
    "AND RDB$PROCEDURES.RDB$PROCEDURE_OUTPUTS>0\nORDER BY RDB$PROCEDURES.RDB$PROCEDURE_NAME");
// Returns input and output parameters together; FillTree tells them apart by TYPE, where 1 is an
// output.
const QString ParametersQuery = QStringLiteral(
    "SELECT RDB$PROCEDURE_PARAMETERS.RDB$PARAMETER_NAME FNAME, RDB$PROCEDURE_PARAMETERS.RDB$PARAMETER_TYPE TYPE\n"
    "FROM RDB$PROCEDURE_PARAMETERS\nWHERE RDB$PROCEDURE_PARAMETERS.RDB$SYSTEM_FLAG = 0\n"
    "AND RDB$PROCEDURE_PARAMETERS.RDB$PROCEDURE_NAME = :PROC_NAME\n"
    "ORDER BY RDB$PROCEDURE_PARAMETERS.RDB$PARAMETER_NUMBER");

// Removes the trailing blanks that pad names in the system tables and leaves leading ones alone.
// The result is shown, dragged as text and bound as a parameter, so "GOODS   " has to become
// "GOODS" first.
QString TrimRight(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The object tree: a table, procedure, field or output parameter dragged out carries its name as
// text, which the editor inserts where it is dropped.
class TObjectTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Adds text to the data the base class prepares. The database node and the two group nodes lie
    // above level 2 and get no text, so dragging them inserts no name.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        QMimeData *data = QTreeWidget::mimeData(items);
        if (data && !items.isEmpty() && TreeLevel(items.first()) >= 2)
            data->setText(items.first()->text(0));
        return data;
    }
};

// The button belongs to its parent; the caller connects its signal.
QToolButton *Button(QWidget *parent, const QString &hint, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(hint);
    button->setText(caption);
    return button;
}

} // namespace

// Builds the children first and connects them last, so no slot runs on a half-built dialog. Child
// widgets, the menu and the model are owned through Qt parents, while dm is only referenced and
// must outlive the dialog.
TScripts::TScripts(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("Scripts"));
    setWindowTitle(QStringLiteral("Построитель запросов SQL"));
    tvTables = new TObjectTree(this);
    tvTables->setHeaderHidden(true);
    tvTables->setDragEnabled(true);
    edSQL = new QPlainTextEdit(this);
    edSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A selection stands out in yellow.
    QPalette colours = edSQL->palette();
    colours.setColor(QPalette::Highlight, QColor(255, 255, 0));
    // Selected text keeps its normal colour so that it stays readable on the yellow.
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    edSQL->setPalette(colours);
    AddTemplates();
    grResults = new QTableView(this);
    grResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model starts without a data set; ShowResultColumns attaches ScriptRead once a script has
    // run.
    FResults = new vh::ui::DataSetModel(nullptr, this);
    grResults->setModel(FResults);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(edSQL, QStringLiteral("Редактор"));
    Builder = new TQueryBuilder(PageControl1);
    // Text from the builder replaces the whole content of the editor, including anything typed by
    // hand.
    Builder->TextChanged = [this](const QString &text) { edSQL->setPlainText(text); };
    Builder->viewport()->setAcceptDrops(true);
    // A scroll area gets its drag events on the viewport, so the filter has to sit there and not
    // on the builder itself.
    Builder->viewport()->installEventFilter(this);
    PageControl1->addTab(Builder, QStringLiteral("Построитель запросов"));
    PageControl1->addTab(grResults, QStringLiteral("Результаты"));

    btOpen = Button(this, QStringLiteral("Открыть файл с запросом"), QStringLiteral("Открыть"));
    btSave = Button(this, QStringLiteral("Сохранить запрос в файл"), QStringLiteral("Сохранить"));
    btExecute = Button(this, QStringLiteral("Выполнить запрос"), QStringLiteral("Запустить"));
    btCommit = Button(this, QStringLiteral("Применить"), QStringLiteral("Применить"));
    btRollback = Button(this, QStringLiteral("Отменить"), QStringLiteral("Отменить"));
    SetTransactionButtons(false);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    for (QToolButton *button : {btOpen, btSave, btExecute, btCommit, btRollback})
        tools->addWidget(button);
    tools->addStretch();
    layout->addLayout(tools);
    auto *split = new QSplitter(this);
    split->addWidget(tvTables);
    split->addWidget(PageControl1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    ChooseOpenFile = [](QWidget *owner) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(),
                                            QStringLiteral("Скрипты (*.sql);;Текстовые файлы (*.txt);;Все файлы (*)"));
    };
    // A dialog object is used here because the default suffix can't be passed to the static
    // getSaveFileName. Cancelling gives an empty name, on which btSaveClick does nothing.
    ChooseSaveFile = [](QWidget *owner) {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Скрипты (*.sql)"));
        dialog.setDefaultSuffix(QStringLiteral("sql"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    connect(btOpen, &QToolButton::clicked, this, &TScripts::btOpenClick);
    connect(btSave, &QToolButton::clicked, this, &TScripts::btSaveClick);
    connect(btExecute, &QToolButton::clicked, this, &TScripts::btExecuteClick);
    connect(btCommit, &QToolButton::clicked, this, &TScripts::btCommitClick);
    connect(btRollback, &QToolButton::clicked, this, &TScripts::btRollbackClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TScripts::PageChanged);
    // A double click has no drop position, so the panel is opened without one, unlike in
    // eventFilter.
    connect(tvTables, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *node) { Builder->OpenTablePanel(node); });
    // The editor tab became current before currentChanged was connected, so the state for the
    // first page is set by hand.
    PageChanged(EditorPage);
}

TScripts::~TScripts() = default;

// Needs edSQL to exist already, as the menu's actions connect to it.
void TScripts::AddTemplates()
{
    edSQL->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    QAction *clear = PopupMenu1->addAction(QStringLiteral("Очистить"));
    clear->setToolTip(QStringLiteral("Очистить"));
    connect(clear, &QAction::triggered, edSQL, &QPlainTextEdit::clear);
    PopupMenu1->addSeparator();
    // A pair of null pointers stands for a separator between whole statements and clauses.
    const std::pair<const char *, const char *> templates[] = {
        {"SELECT", "SELECT *\nFROM"},
        {"INSERT", "INSERT INTO \nVALUES()"},
        {"UPDATE", "UPDATE \nSET \nWHERE "},
        {"DELETE", "DELETE FROM \nWHERE"},
        {"UPDATE OR INSERT", "UPDATE OR INSERT INTO \nVALUES()"},
        {nullptr, nullptr},
        {"WHERE", "WHERE "},
        {"ORDER BY", "ORDER BY "},
        {"GROUP BY", "GROUP BY "},
        {"HAVING", "HAVING "},
    };
    for (const auto &[caption, text] : templates) {
        if (!caption) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction *item = PopupMenu1->addAction(QString::fromLatin1(caption));
        item->setToolTip(QStringLiteral("Оператор ") + QString::fromLatin1(caption));
        const QString inserted = QString::fromLatin1(text);
        // The text goes in at the cursor and replaces a selection if there is one. The string is
        // captured by value because the action fires long after the loop has ended.
        connect(item, &QAction::triggered, this, [this, inserted] { edSQL->insertPlainText(inserted); });
    }
    connect(edSQL, &QPlainTextEdit::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(edSQL->mapToGlobal(at)); });
}

// Each call starts afresh: the editor's text is replaced by the builder's select for empty input,
// and the tree is read again from the database.
void TScripts::FormShow()
{
    edSQL->setPlainText(BuildSelectText({}, {}));
    PageControl1->setCurrentIndex(EditorPage);
    FillTree();
}

// Builds the levels database, group, table or procedure, and field or output parameter. mimeData
// and eventFilter depend on this depth, with tables and procedures at level 2.
void TScripts::FillTree()
{
    tvTables->clear();
    auto *root = new QTreeWidgetItem(tvTables, {FDM.IB.databaseName()});
    auto *tables = new QTreeWidgetItem(root, {QStringLiteral("Таблицы")});
    auto *procedures = new QTreeWidgetItem(root, {QStringLiteral("Процедуры")});
    vh::db::QueryDataSet &query = FDM.ScriptRead;
    // Runs one query and copies all its rows before returning. The copy is needed because the same
    // query object is reopened for the fields of each table while the loop over the tables is
    // still going.
    const auto names = [&query](const QString &sql, const QString &param, const QString &value) {
        query.close();
        // Parameters of the preceding query are dropped, as TablesQuery and ProceduresQuery take
        // none.
        query.clearParams();
        query.setSql(sql);
        if (!param.isEmpty())
            query.setParam(param, vh::db::Value(value));
        query.open();
        std::vector<std::pair<QString, int>> rows;
        for (query.first(); !query.eof(); query.next())
            rows.emplace_back(
                TrimRight(query.fieldByName(QStringLiteral("FNAME")).asString()),
                query.findField(QStringLiteral("TYPE")) ? query.fieldByName(QStringLiteral("TYPE")).asInteger() : 0);
        query.close();
        return rows;
    };
    for (const auto &[table, type] : names(TablesQuery, {}, {})) {
        auto *node = new QTreeWidgetItem(tables, {table});
        for (const auto &[field, fieldType] : names(FieldsQuery, QStringLiteral("TABLE_NAME"), table))
            new QTreeWidgetItem(node, {field});
        node->setExpanded(true);
    }
    for (const auto &[procedure, type] : names(ProceduresQuery, {}, {})) {
        auto *node = new QTreeWidgetItem(procedures, {procedure});
        QStringList inputs;
        for (const auto &[parameter, parameterType] : names(ParametersQuery, QStringLiteral("PROC_NAME"), procedure)) {
            // Only outputs become child nodes. A procedure with inputs A and B and output C shows
            // just C, and its node stores the list A, B.
            if (parameterType == 1)
                new QTreeWidgetItem(node, {parameter});
            else
                inputs << parameter;
        }
        // Inputs are kept on the node in parameter order, so whoever is handed the node can read
        // them without another query.
        node->setData(0, ProcedureInputsRole, inputs);
    }
    root->setExpanded(true);
    tables->setExpanded(true);
    procedures->setExpanded(true);
}

void TScripts::SetTransactionButtons(bool enabled)
{
    btCommit->setEnabled(enabled);
    btRollback->setEnabled(enabled);
}

// Runs the editor's text and sets the commit and rollback buttons by the outcome. RunScript calls
// back with a statement and its parameter names when values are needed, and TParamsFrm asks the
// user for them.
void TScripts::btExecuteClick()
{
    // Both buttons stay off until it is known whether the run left something to finish.
    SetTransactionButtons(false);
    try {
        const bool acted = RunScript(FDM.ScriptRead, FDM.ScriptWrite, edSQL->toPlainText(),
                                     [this](const QString &statement, const QStringList &names, QStringList &values) {
                                         return TParamsFrm::Ask(statement, names, values, this);
                                     });
        SetTransactionButtons(acted);
    } catch (...) {
        // The statements before the failing one stay run and may be committed or rolled back.
        SetTransactionButtons(FDM.TrW.isActive() || FDM.TrR.isActive());
        vh::ui::showException(std::current_exception());
        return;
    }
    ShowResultColumns();
}

// Attaches the grid to ScriptRead if the script left it open, else detaches it. Without columns
// the current page stays in front, so a script without a select does not switch to an empty grid.
void TScripts::ShowResultColumns()
{
    FResults->setDataSet(FDM.ScriptRead.active() ? &FDM.ScriptRead : nullptr);
    grResults->resizeColumnsToContents();
    if (FResults->columnCount() > 0)
        PageControl1->setCurrentIndex(ResultsPage);
}

// Commits the read transaction first, then the write one, each only if active. If a commit throws,
// the error is shown and the buttons stay enabled, so the user can still commit again or roll back
// what remains open.
void TScripts::btCommitClick()
{
    try {
        if (FDM.TrR.isActive())
            FDM.TrR.commit();
        if (FDM.TrW.isActive())
            FDM.TrW.commit();
    } catch (...) {
        vh::ui::showException(std::current_exception());
        return;
    }
    SetTransactionButtons(false);
}

// Same order and error handling as btCommitClick, but on success the grid is also detached, so
// rows of the undone transaction are no longer shown.
void TScripts::btRollbackClick()
{
    try {
        if (FDM.TrR.isActive())
            FDM.TrR.rollback();
        if (FDM.TrW.isActive())
            FDM.TrW.rollback();
    } catch (...) {
        vh::ui::showException(std::current_exception());
        return;
    }
    FResults->setDataSet(nullptr);
    SetTransactionButtons(false);
}

void TScripts::btOpenClick()
{
    const QString name = ChooseOpenFile(this);
    if (!name.isEmpty())
        LoadFile(name);
}

// The editor's text is replaced only after the file has opened; on failure it stays as it was. The
// content is decoded as UTF-8, matching what btSaveClick writes.
void TScripts::LoadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        vh::ui::messageBox(QStringLiteral("Файл ") + QFileInfo(fileName).fileName() + QStringLiteral(" не существует!"),
                           vh::ui::applicationTitle(), vh::ui::MbIconError);
        return;
    }
    edSQL->setPlainText(QString::fromUtf8(file.readAll()));
}

void TScripts::btSaveClick()
{
    const QString name = ChooseSaveFile(this);
    if (name.isEmpty())
        return;
    QFile file(name);
    // Truncating keeps the tail of a longer earlier file from surviving behind a shorter script.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(file.errorString().toStdString());
    file.write(edSQL->toPlainText().toUtf8());
}

// Files can be dropped on the dialog only while the editor is in front. The tree is disabled on
// the results page, where there is nothing to drag a name to.
void TScripts::PageChanged(int page)
{
    setAcceptDrops(page == EditorPage);
    tvTables->setEnabled(page != ResultsPage);
}

// Qt delivers a drop only after the drag was accepted here, so dropEvent need not check the page
// or the data again.
void TScripts::dragEnterEvent(QDragEnterEvent *event)
{
    if (PageControl1->currentIndex() == EditorPage && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TScripts::dropEvent(QDropEvent *event)
{
    // Each dropped file is loaded in turn; the last one stays.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            LoadFile(url.toLocalFile());
    event->acceptProposedAction();
}

// Handles the three drag events on the builder's viewport and returns true for them, which keeps
// the scroll area's own handling from running.
bool TScripts::eventFilter(QObject *watched, QEvent *event)
{
    // A table or procedure dragged from the tree onto the builder opens its panel there.
    const QEvent::Type type = event->type();
    if (vh::ui::isViewportEvent(Builder, watched, event) &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        // The enter and move events derive from QDropEvent, so one cast serves all three types.
        auto *drop = static_cast<QDropEvent *>(event);
        const QTreeWidgetItem *node = tvTables->currentItem();
        // Only drags that began in this dialog's tree count, and only at level 2; a field or a
        // group node is refused.
        if (drop->source() != tvTables || !node || TreeLevel(node) != 2) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Enter and move merely accept the drag; the panel opens once, on the drop, at the point
        // of release.
        if (type == QEvent::Drop)
            Builder->OpenTablePanel(node, drop->position().toPoint());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TScripts::closeEvent(QCloseEvent *event)
{
    Builder->Closing = true;
    // The grid lets go of the query before it is closed, so the model does not read from a closed
    // data set.
    FResults->setDataSet(nullptr);
    FDM.ScriptRead.close();
    FDM.ScriptWrite.close();
    QDialog::closeEvent(event);
}
