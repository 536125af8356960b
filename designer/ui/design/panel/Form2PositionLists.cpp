// The profile and glass lists of the design window: their columns, their menus and the events
// that reach their handlers.
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/panel/PositionLists.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The custom policy makes Qt emit customContextMenuRequested, on which BuildPositionListViews
// opens the menus. Without it a right click would not get there.
QTreeWidget *ReportList(QWidget *parent, const QString &name, const QStringList &columns)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

// The menu is stored as a QObject pointer, so it has to be read back as that type.
void SetPopupMenu(QWidget *widget, QMenu *menu)
{
    widget->setProperty("PopupMenu", QVariant::fromValue(static_cast<QObject *>(menu)));
}

} // namespace

// Rows are tried from the top as displayed, not in the order they were selected, which matters in
// ListView1, where several can be selected. Null means that no top-level row is selected.
QTreeWidgetItem *FirstSelectedItem(const QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            return list->topLevelItem(i);
    return nullptr;
}

// The menu items are made and connected apart from the list views, which BuildPositionListViews
// makes.
void TForm2::BuildPositionLists()
{
    // ShowListMenuItems knows the "add" items by their caption, so a caption changed here must be
    // changed there as well. The captions are UTF-8, hence the different conversions of name and
    // caption below.
    const struct {
        vh::ui::DeferredMenu *Menu;
        const char *Name;
        const char *Caption;
        void (TForm2::*Handler)();
    } items[] = {
        {&pmLstImp, "miUnImpAdd", "Добавить", &TForm2::miUnImpAddClick},
        {&pmLstImp, "miUnImpEdit", "Изменить", &TForm2::miUnImpEditClick},
        {&pmLstImp, "miUnImpDel", "Удалить", &TForm2::miUnImpDelClick},
        {&pmLstGls, "miUnGlsShow", "Просмотр", &TForm2::miUnGlsShowClick},
        {&pmLstGls, "miUnGlsAdd", "Добавить", &TForm2::miUnGlsAddClick},
        {&pmLstGls, "miUnGlsEdit", "Изменить", &TForm2::miUnGlsEditClick},
        {&pmLstGls, "miUnGlsDel", "Удалить", &TForm2::miUnGlsDelClick},
    };
    for (const auto &item : items)
        connect(item.Menu->addAction(QString::fromLatin1(item.Name), QString::fromUtf8(item.Caption)),
                &QAction::triggered, this, item.Handler);
    connect(FPopupMenu1->AddItem(QStringLiteral("miNotWrk"), QStringLiteral("Исключить из работы")),
            &QAction::triggered, this, &TForm2::miNotWrkClick);
    connect(FPopupMenu1->AddItem(QStringLiteral("miInWrk"), QStringLiteral("Включить в работу")),
            &QAction::triggered, this, &TForm2::miInWrkClick);
}

void TForm2::BuildPositionListViews()
{
    ListView1 = ReportList(nbProf->Body(), QStringLiteral("ListView1"),
                           {QStringLiteral("Положение"), QStringLiteral("Профиль"), QStringLiteral("L"),
                            QStringLiteral("R"), QStringLiteral("H")});
    // ListView4 keeps Qt's default of one selected row, so there FirstSelectedItem finds the only
    // one.
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Above the group's size grip, which was made before.
    nbProf->BodyLayout()->insertWidget(0, ListView1);
    ListView4 = ReportList(nbGlass->Body(), QStringLiteral("ListView4"),
                           {QStringLiteral("Наименование"), QStringLiteral("S, м2"), QStringLiteral("Кол-во")});
    // The rows are sorted by name, so a row's position says nothing about its place in GlassItems;
    // the row's pointer to its entry is the only link.
    ListView4->setSortingEnabled(true);
    ListView4->sortByColumn(0, Qt::AscendingOrder);
    nbGlass->BodyLayout()->insertWidget(0, ListView4);

    // The lambdas drop the item and column of the signal, as the handlers look up the selected row
    // themselves. On a double click Qt reports a click first, so ListView4Click has already run
    // when ListView4DblClick starts.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connect(ListView4, &QTreeWidget::itemClicked, this, [this] { ListView4Click(); });
    connect(ListView4, &QTreeWidget::itemDoubleClicked, this, [this] { ListView4DblClick(); });
    // The rules run before the menu opens, because they set which items show and store the point
    // for the handlers. The point is relative to the viewport, so the viewport has to map it to
    // the screen. popup() returns at once, without waiting for a choice.
    const auto popupOn = [this](QTreeWidget *list, void (TForm2::*rules)(const QPoint &)) {
        connect(list, &QWidget::customContextMenuRequested, this, [this, list, rules](const QPoint &point) {
            QMenu *menu = PopupMenuOf(list);
            if (!menu)
                return;
            (this->*rules)(point);
            menu->popup(list->viewport()->mapToGlobal(point));
        });
    };
    popupOn(ListView1, &TForm2::pmLstImpPopup);
    popupOn(ListView4, &TForm2::pmLstGlsPopup);
    // Outside an unprojected position the stored menu is null, and a right click then opens
    // nothing.
    SetPopupMenu(ListView1, Unprojected ? pmLstImp.get() : nullptr);
    SetPopupMenu(ListView4, Unprojected ? pmLstGls.get() : nullptr);
}

void TForm2::HideAttachedViewers()
{
    PicsBox->hide();
    oleOutViewer->hide();
}

// One menu serves all the rows of its list, so every item is set each time, shown as well as
// hidden. Otherwise an item hidden for a designed row would stay hidden for the next one.
void ShowListMenuItems(QMenu *menu, bool designedRow)
{
    // A designed row is the model's: the user may only add rows beside it.
    for (QAction *item : menu->actions())
        item->setVisible(!designedRow || item->text() == QStringLiteral("Добавить"));
}
