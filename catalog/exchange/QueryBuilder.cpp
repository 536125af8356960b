/*
 * Draws tables and procedures as sub-windows with check lists and turns their ticks and links into
 * SELECT text. Panel records sit in FPanels and links in FLinks, and both hold raw pointers to the
 * same records, so a panel's links must go before the panel does. Ticks arrive through
 * itemChanged, while drags, context menus and closing arrive through eventFilter, which is
 * installed on the area's viewport, each list's viewport and each sub-window. BuildSelectText then
 * copies the widgets' state into plain structures for the text writer and hands the result to
 * TextChanged.
 */
#include "catalog/exchange/QueryBuilder.h"

#include "catalog/exchange/QueryBuilderLinks.h"
#include "catalog/exchange/QueryBuilderText.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTreeWidgetItem>
#include <algorithm>

namespace {

constexpr int PanelWidth = 130;
constexpr int PanelMaxListHeight = 300;
constexpr int PanelGap = 10;
// Counted by TreeLevel from 0 at the root: database 0, group 1, table or procedure 2.
constexpr int NodeLevelOfTables = 2;

// The lines of the links, in the builder's viewport.
std::vector<std::array<vh::gdi::TPoint, 4>> LinkLines(const TQueryBuilder &builder)
{
    // One line per link in the order of Links(), so a position here is also an index into FLinks.
    // Nothing is cached: each call reads the current window geometry and scroll position.
    std::vector<std::array<vh::gdi::TPoint, 4>> lines;
    const auto end = [&builder](const TFieldsFrm *panel, int item) {
        QListWidget *list = panel->clbFields;
        // The row's middle is known in the list's own viewport and must be mapped to the
        // builder's, the system the window frames already use.
        const QPoint middle =
            list->viewport()->mapTo(builder.viewport(), list->visualItemRect(list->item(item)).center());
        const QRect frame = panel->Window->geometry();
        return TLinkEnd{frame.left(), frame.right(), middle.y()};
    };
    for (const TFieldLink &link : builder.Links())
        lines.push_back(LinkPoints(end(link.From, link.FromItem), end(link.To, link.ToItem)));
    return lines;
}

} // namespace

int TreeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        ++level;
    return level;
}

TQueryBuilder::TQueryBuilder(QWidget *parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("QueryBuilder"));
    viewport()->installEventFilter(this);
}

TQueryBuilder::~TQueryBuilder()
{
    // Set before the records go, so that nothing rebuilds the text or draws lines from freed
    // panels. Only the records are deleted here; the sub-windows are children of the area and go
    // with it.
    Closing = true;
    for (TFieldsFrm *panel : FPanels)
        delete panel;
    FPanels.clear();
    FLinks.clear();
}

TFieldsFrm *TQueryBuilder::OpenTablePanel(const QTreeWidgetItem *node, std::optional<QPoint> at)
{
    if (!node || TreeLevel(node) != NodeLevelOfTables || node->childCount() == 0)
        return nullptr;
    const QString name = node->text(0);
    if (std::any_of(FPanels.begin(), FPanels.end(), [&name](const TFieldsFrm *p) { return p->TableName == name; }))
        return nullptr;
    auto *panel = new TFieldsFrm;
    panel->TableName = name;
    // The level check above guarantees a parent and a grandparent. The second group under the
    // database (index 1) is the one holding procedures.
    panel->Procedure = node->parent()->parent() && node->parent()->parent()->indexOfChild(node->parent()) == 1;
    panel->Inputs = node->data(0, ProcedureInputsRole).toStringList();
    panel->clbFields = new QListWidget;
    // Starts at -1 to put "Все поля" in row 0, so child i of the node lands in row i + 1. The
    // check states are set before itemChanged is connected, so filling the list triggers no
    // rebuild.
    for (int i = -1; i < node->childCount(); ++i) {
        auto *item =
            new QListWidgetItem(i < 0 ? QStringLiteral("Все поля") : node->child(i)->text(0), panel->clbFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    panel->clbFields->setDragEnabled(true);
    panel->clbFields->setAcceptDrops(true);
    panel->clbFields->setDragDropMode(QAbstractItemView::DragDrop);
    // Drops on the list reach eventFilter first, which makes a link of them instead of letting the
    // list insert the dragged item.
    panel->clbFields->viewport()->installEventFilter(this);
    connect(panel->clbFields, &QListWidget::itemChanged, this,
            [this, panel](QListWidgetItem *item) { FieldCheckClicked(panel, panel->clbFields->row(item)); });
    panel->Window = addSubWindow(panel->clbFields, Qt::Tool);
    panel->Window->setWindowTitle(name);
    // Closing frees the window together with its list; the TFieldsFrm record is freed separately
    // by TablePanelClosed.
    panel->Window->setAttribute(Qt::WA_DeleteOnClose);
    panel->Window->installEventFilter(this);
    const int rows = panel->clbFields->count();
    // With rows 17 pixels high, 6 rows give 17 * 6 + 10 + 2 = 114, while 30 rows would need 520
    // and are capped at 300 + 2; the list scrolls from there.
    const int listHeight = std::min(panel->clbFields->sizeHintForRow(0) * rows + 10, PanelMaxListHeight) + 2;
    const QMargins frame = panel->Window->contentsMargins();
    if (!at) {
        // Beside the panels already open, never over one of them.
        int right = 0;
        // QRect::right() is the last pixel inside, hence the + 1: a window at 0 that is 130 wide
        // ends at 129, and the next one starts at 140.
        for (const TFieldsFrm *open : FPanels)
            right = std::max(right, open->Window->geometry().right() + 1 + PanelGap);
        at = QPoint(right, 0);
    }
    panel->Window->setGeometry(at->x(), at->y(), PanelWidth + frame.left() + frame.right(),
                               listHeight + frame.top() + frame.bottom());
    // The position in FPanels is the opening order, which decides the order of tables in FROM and
    // the number in a procedure's alias.
    FPanels.push_back(panel);
    panel->Window->show();
    return panel;
}

void TQueryBuilder::FieldCheckClicked(TFieldsFrm *panel, int item)
{
    QListWidget *list = panel->clbFields;
    const bool ticked = list->item(item)->checkState() == Qt::Checked;
    {
        // Without the blocker every setCheckState below would emit itemChanged and enter this
        // method again; the text is rebuilt once, after the block.
        const QSignalBlocker blocker(list);
        if (item == 0) {
            for (int i = 1; i < list->count(); ++i)
                list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        } else if (!ticked) {
            // An unticked field loses its link too, and "Все поля" can no longer stand ticked once
            // one field is missing.
            DeleteLink(panel, item);
            list->item(0)->setCheckState(Qt::Unchecked);
        }
    }
    BuildSelectText();
}

bool TQueryBuilder::FieldDragDrop(TFieldsFrm *source, int sourceItem, TFieldsFrm *target, int targetItem)
{
    if (!source || !target || source == target || sourceItem < 1 || targetItem < 1 || source->Procedure ||
        target->Procedure)
        return false;
    // A field takes part in one link at most, so earlier links of both ends go first: with A.3
    // linked to B.2, dropping A.3 on C.1 leaves only A.3 to C.1.
    DeleteLink(source, sourceItem);
    DeleteLink(target, targetItem);
    FLinks.push_back({source, sourceItem, target, targetItem});
    BuildSelectText();
    viewport()->update();
    return true;
}

// Matches the item at either end of a link. Only the drawing is refreshed here; callers rebuild
// the text themselves, once their whole change is done.
void TQueryBuilder::DeleteLink(TFieldsFrm *panel, int item)
{
    std::erase_if(FLinks, [panel, item](const TFieldLink &link) {
        return (link.From == panel && link.FromItem == item) || (link.To == panel && link.ToItem == item);
    });
    viewport()->update();
}

void TQueryBuilder::TablePanelClosed(TFieldsFrm *panel)
{
    // Links and the list entry are dropped before the record is freed, because drawing and text
    // building follow those pointers. The caller must not use panel afterwards.
    std::erase_if(FLinks, [panel](const TFieldLink &link) { return link.From == panel || link.To == panel; });
    std::erase(FPanels, panel);
    delete panel;
    if (!Closing) {
        BuildSelectText();
        viewport()->update();
    }
}

void TQueryBuilder::BuildSelectText()
{
    if (Closing || !TextChanged)
        return;
    std::vector<TBuilderPanel> panels;
    for (const TFieldsFrm *panel : FPanels) {
        TBuilderPanel shown{panel->TableName, panel->Procedure, panel->Inputs, {}, {}};
        for (int i = 0; i < panel->clbFields->count(); ++i) {
            // Ticked includes row 0 but Fields does not, so Ticked[i] belongs to Fields[i - 1].
            if (i > 0)
                shown.Fields << panel->clbFields->item(i)->text();
            shown.Ticked.push_back(panel->clbFields->item(i)->checkState() == Qt::Checked);
        }
        panels.push_back(std::move(shown));
    }
    const auto index = [this](const TFieldsFrm *panel) {
        return static_cast<int>(std::find(FPanels.begin(), FPanels.end(), panel) - FPanels.begin());
    };
    std::vector<TBuilderLink> links;
    for (const TFieldLink &link : FLinks)
        links.push_back({index(link.From), link.FromItem, index(link.To), link.ToItem});
    // The :: is needed because the member of the same name hides the free function.
    TextChanged(::BuildSelectText(panels, links));
}

int TQueryBuilder::LinkAtPoint(const QPoint &point) const
{
    const std::optional<size_t> link = ::LinkAtPoint(LinkLines(*this), {point.x(), point.y()});
    return link ? static_cast<int>(*link) : -1;
}

void TQueryBuilder::paintEvent(QPaintEvent *event)
{
    // The base class paints the background first, otherwise it would cover the lines.
    QMdiArea::paintEvent(event);
    if (Closing)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::black);
    for (const std::array<vh::gdi::TPoint, 4> &line : LinkLines(*this)) {
        QPolygon polyline;
        for (const vh::gdi::TPoint &p : line)
            polyline << QPoint(p.X, p.Y);
        painter.drawPolyline(polyline);
        painter.drawEllipse(polyline.first(), 2, 2);
        painter.drawEllipse(polyline.last(), 2, 2);
    }
}

// Finds the panel by its window, its list or the list's viewport, since events and drag sources
// may name different ones of these. Returns null for other objects, including the null source of a
// drag from another application.
TFieldsFrm *TQueryBuilder::PanelOf(const QObject *object) const
{
    for (TFieldsFrm *panel : FPanels)
        if (object == panel->Window || object == panel->clbFields || object == panel->clbFields->viewport())
            return panel;
    return nullptr;
}

bool TQueryBuilder::eventFilter(QObject *watched, QEvent *event)
{
    // A dying table panel still reports its end; its list may no longer be asked for its viewport.
    if (event->type() == QEvent::Destroy)
        return QMdiArea::eventFilter(watched, event);
    if (watched == viewport() && event->type() == QEvent::ContextMenu) {
        const int link = LinkAtPoint(static_cast<QContextMenuEvent *>(event)->pos());
        if (link >= 0) {
            QMenu menu;
            const QAction *clear = menu.addAction(QStringLiteral("Очистить"));
            if (menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos()) == clear) {
                // Copied because DeleteLink erases the element from FLinks while it is still
                // comparing against the panel and item.
                const TFieldLink removed = FLinks[link];
                DeleteLink(removed.From, removed.FromItem);
                BuildSelectText();
            }
            return true;
        }
        return false;
    }
    TFieldsFrm *panel = PanelOf(watched);
    if (!panel)
        return QMdiArea::eventFilter(watched, event);
    if (watched == panel->Window && event->type() == QEvent::Close) {
        // The record is gone after this call; returning false lets the window carry on with its
        // own closing.
        TablePanelClosed(panel);
        return false;
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        // Enter and move events derive from QDropEvent, so one cast serves all three.
        auto *drop = static_cast<QDropEvent *>(event);
        TFieldsFrm *source = PanelOf(drop->source());
        // The dragged field is taken from the source list's current row, not from the drag's data.
        // Off any row, indexAt gives row -1, which the test below refuses along with row 0.
        const int sourceItem = source ? source->clbFields->currentRow() : -1;
        const int targetItem = panel->clbFields->indexAt(drop->position().toPoint()).row();
        const bool acceptable =
            source && source != panel && sourceItem >= 1 && targetItem >= 1 && !source->Procedure && !panel->Procedure;
        if (event->type() == QEvent::Drop && acceptable)
            FieldDragDrop(source, sourceItem, panel, targetItem);
        if (acceptable)
            drop->acceptProposedAction();
        else
            drop->ignore();
        // Consumed even when refused, so the list never applies its own drop handling.
        return true;
    }
    return QMdiArea::eventFilter(watched, event);
}
