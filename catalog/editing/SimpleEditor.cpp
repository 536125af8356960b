/*
 * Lays out a toolbar, a read-only grid and an edit panel, and drives the add, change and delete
 * cycle that a derived editor completes through its virtual methods. Each button asks the derived
 * class for a TSimpleWrite and hands it to Run, which executes it in TrW; on success RefreshData
 * reopens List, which reads in TrR. SetUpList has to come before the first RefreshData, because it
 * gives List its query and transaction. When input is refused or a write fails, the handler stops
 * there, with the panel not cleared and the list not reopened.
 */
#include "catalog/editing/SimpleEditor.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *ToolButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    return button;
}

} // namespace

TSimpleEditor::TSimpleEditor(TDM &dm, const QString &title, QWidget *parent) : QWidget(parent), FDM(dm)
{
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    lbTitle = new QLabel(title, this);
    btCompRefresh = ToolButton("btCompRefresh", QStringLiteral("Обновить"), this);
    btAdd = ToolButton("btAdd", QStringLiteral("Добавить"), this);
    btUpd = ToolButton("btUpd", QStringLiteral("Изменить"), this);
    btDel = ToolButton("btDel", QStringLiteral("Удалить"), this);
    bar->addWidget(lbTitle);
    bar->addStretch();
    for (QToolButton *button : {btCompRefresh, btAdd, btUpd, btDel})
        bar->addWidget(button);
    layout->addLayout(bar);

    tvList = new QTableView(this);
    tvList->setObjectName(QStringLiteral("tvList"));
    tvList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvList->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvList->setSelectionMode(QAbstractItemView::SingleSelection);
    FModel = new vh::ui::DataSetModel(&List, tvList);
    tvList->setModel(FModel);
    // Keeps List on the row focused in the grid, so CurrentId(List) in the button handlers means
    // the row the user has picked.
    FollowFocusedRow(tvList, List);
    layout->addWidget(tvList, 1);
    pnEdit = new QWidget(this);
    pnEdit->setObjectName(QStringLiteral("pnEdit"));
    layout->addWidget(pnEdit);

    List.setParent(this);
    connect(btCompRefresh, &QToolButton::clicked, this, &TSimpleEditor::RefreshData);
    connect(btAdd, &QToolButton::clicked, this, &TSimpleEditor::btAddClick);
    connect(btUpd, &QToolButton::clicked, this, &TSimpleEditor::btUpdClick);
    connect(btDel, &QToolButton::clicked, this, &TSimpleEditor::btDelClick);
    // LoadCurrent is pure virtual here, so it is called from the lambda at a double click, when
    // the derived object is complete, and not during construction.
    OnDataCellDoubleClick(*tvList, [this] { LoadCurrent(); });
}

// The grid goes before the list it follows.
TSimpleEditor::~TSimpleEditor() { delete tvList; }

void TSimpleEditor::SetUpList(const QString &select, std::vector<vh::ui::DataSetColumn> columns)
{
    SetUpQuery(List, FDM.TrR, select);
    FModel->setColumns(std::move(columns));
}

void TSimpleEditor::RefreshData()
{
    // The ID is read before Reopen, which loses the position. 0 counts as no current row, and then
    // nothing is searched for.
    const int32_t current = CurrentId(List);
    Reopen(List);
    if (current != 0)
        List.locate(QStringLiteral("ID"), vh::db::Value(current));
}

// Returns the result of RunCatalogWrite, which commits TrW or rolls it back with a message. An
// empty text makes it show the server's own message.
bool TSimpleEditor::Run(const TSimpleWrite &write, const QString &failureText)
{
    return RunCatalogWrite(
        FDM,
        [&] {
            vh::db::Statement st(FDM.TrW, write.Sql);
            for (const auto &[name, value] : write.Params)
                st.setParam(name, value);
            st.execute();
        },
        ServerErrorTexts ? QString() : failureText);
}

bool TSimpleEditor::Finds(const TSimpleWrite &query) const
{
    vh::db::Statement st(FDM.TrR, query.Sql);
    for (const auto &[name, value] : query.Params)
        st.setParam(name, value);
    st.execute();
    return st.fetch();
}

void TSimpleEditor::btAddClick()
{
    const std::optional<TSimpleWrite> write = InsertFromPanel();
    // The order matters: refused input never gets to the database, and a failed write returns
    // before ClearEdit, so the user's typing is still there to correct.
    if (!write || !Run(*write, QStringLiteral("Не удалось добавить запись.")))
        return;
    ClearEdit();
    RefreshData();
}

void TSimpleEditor::btUpdClick()
{
    if (!List.active() || List.isEmpty())
        return;
    const std::optional<TSimpleWrite> write = UpdateFromPanel(CurrentId(List));
    if (!write || !Run(*write, QStringLiteral("Не удалось изменить запись.")))
        return;
    ClearEdit();
    RefreshData();
}

void TSimpleEditor::btDelClick()
{
    if (!List.active() || List.isEmpty())
        return;
    // Read once, so that the check and the delete concern the same row. MayDelete goes first, and
    // its refusal skips the statement.
    const int32_t id = CurrentId(List);
    if (MayDelete(id) && Run(DeleteOf(id), QStringLiteral("Не удалось удалить запись.")))
        RefreshData();
}
