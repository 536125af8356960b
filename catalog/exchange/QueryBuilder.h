#pragma once
#include <QMdiArea>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QMdiSubWindow;
class QTreeWidgetItem;

// The object tree's levels: the database, its two groups, tables and procedures, fields and
// output parameters.
int TreeLevel(const QTreeWidgetItem *item);
// On a procedure's node of the object tree: the names of its input parameters.
inline constexpr int ProcedureInputsRole = Qt::UserRole;

// A panel of the visual query builder: a table's fields (a procedure's output parameters) with
// check boxes, item 0 "Все поля".
struct TFieldsFrm {
    QString TableName;
    bool Procedure = false;
    QStringList Inputs;
    QMdiSubWindow *Window = nullptr;
    QListWidget *clbFields = nullptr;
};

// A link from a field of one panel (where the drag started) to a field of another.
struct TFieldLink {
    TFieldsFrm *From = nullptr;
    int FromItem = 0;
    TFieldsFrm *To = nullptr;
    int ToItem = 0;
};

// "Построитель запросов": panels of tables and procedures taken from the object tree, their ticked
// fields and the links between them; every change rewrites the SELECT through TextChanged.
class TQueryBuilder : public QMdiArea {
    Q_OBJECT
public:
    explicit TQueryBuilder(QWidget *parent = nullptr);
    ~TQueryBuilder() override;

    std::function<void(const QString &text)> TextChanged;

    // A panel for a table or procedure node of the object tree at the point, or without one right of
    // the panels open; none for another node, one without children or a name already open.
    TFieldsFrm *OpenTablePanel(const QTreeWidgetItem *node, std::optional<QPoint> at = std::nullopt);
    void FieldCheckClicked(TFieldsFrm *panel, int item);
    // Links two fields of different tables; false (nothing changed) for any other drop.
    bool FieldDragDrop(TFieldsFrm *source, int sourceItem, TFieldsFrm *target, int targetItem);
    // Removes the link of the item, when it has one.
    void DeleteLink(TFieldsFrm *panel, int item);
    void TablePanelClosed(TFieldsFrm *panel);
    void BuildSelectText();
    // The link drawn under a point of the viewport, -1 for none.
    int LinkAtPoint(const QPoint &point) const;

    const std::vector<TFieldsFrm *> &Panels() const { return FPanels; }
    const std::vector<TFieldLink> &Links() const { return FLinks; }
    // Set while the tool closes: no more rebuilding or drawing.
    bool Closing = false;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFieldsFrm *PanelOf(const QObject *object) const;

    std::vector<TFieldsFrm *> FPanels;
    std::vector<TFieldLink> FLinks;
};
