#pragma once
#include "catalog/data/CatalogFrame.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/db/Value.h"
#include "platform/ui/DataSetModel.h"

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QTableView;
class QToolButton;
class TDM;

// One statement of a simple editor with its parameters.
struct TSimpleWrite {
    QString Sql;
    std::vector<std::pair<QString, vh::db::Value>> Params;
};

// The simple editors' pattern: a title, the toolbar "Обновить", "Добавить", "Изменить", "Удалить", a
// read-only grid over List (read in TrR) and an edit panel below it. A double click on a data cell
// loads the current row into the panel. "Добавить" and "Изменить" run one statement in TrW and commit
// it, then empty the panel and reopen the list on the row that was current; "Удалить" runs one
// statement and reopens the list. On a database error TrW is rolled back and the editor's fixed text
// (or the server's own) is shown. "Изменить" and "Удалить" do nothing on an empty list. An editor fills in the panel
// and the statements.
class TSimpleEditor : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    TSimpleEditor(TDM &dm, const QString &title, QWidget *parent = nullptr);
    ~TSimpleEditor() override;

    // Closes and reopens the list, back on the row that was current.
    void RefreshData() override;

    void btAddClick();
    void btUpdClick();
    void btDelClick();

    QLabel *lbTitle;
    QToolButton *btCompRefresh, *btAdd, *btUpd, *btDel;
    QTableView *tvList;
    QWidget *pnEdit; // the editor's boxes go here
    vh::db::QueryDataSet List;

protected:
    // Sets the list's select and the grid's columns; the list opens with the first RefreshData.
    void SetUpList(const QString &select, std::vector<vh::ui::DataSetColumn> columns);
    // The panel emptied, and the current row put into it.
    virtual void ClearEdit() = 0;
    virtual void LoadCurrent() = 0;
    // The statements from the panel; none when the input is refused (the editor has said why).
    virtual std::optional<TSimpleWrite> InsertFromPanel() = 0;
    virtual std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) = 0;
    virtual TSimpleWrite DeleteOf(int32_t id) = 0;
    // Whether the row may go; an editor that refuses says why.
    virtual bool MayDelete(int32_t) { return true; }
    // Whether a read query (in TrR) finds a row: the checks before a write.
    bool Finds(const TSimpleWrite &query) const;

    TDM &FDM;
    // A failed write shows the server's own text instead of the fixed one.
    bool ServerErrorTexts = false;

private:
    bool Run(const TSimpleWrite &write, const QString &failureText);

    vh::ui::DataSetModel *FModel;
};
