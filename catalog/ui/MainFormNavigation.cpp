// The navigation bar of the main window: its groups and items, and what an item opens.
#include "catalog/ui/MainForm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/ui/CatalogPages.h"

#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Data roles of nvRef's items; a group row carries NameRole alone, and its missing PageRole is
// what marks it as a row that opens nothing.
enum Role { NameRole = Qt::UserRole, PageRole, InnerPageRole, RefreshRole };

// One clickable row: name is the key for NavItem, page is what ShowPage receives. Members left out
// take the defaults, so a plain entry needs just the first three strings.
struct NavItemDef {
    const char *name;
    const char *caption;
    const char *page;
    const char *innerPage = nullptr; // the page of PageControl2 it brings forward
    bool refresh = false;            // then the profile-system cascade
};

struct NavGroupDef {
    const char *name;
    const char *caption;
    std::vector<NavItemDef> items;
};

// The table is built on the first call and kept for the life of the program. Its order is the
// order on screen. Two rows may share a page and differ by inner page: nvRefItem7 and
// niPriceGroups both open TabSheet9, the first with TabSheet10 in PageControl2, the second with
// TabSheet11.
const std::vector<NavGroupDef> &NavGroups()
{
    static const std::vector<NavGroupDef> groups = {
        {"ngConstr",
         "Конструкция",
         {{"niColors", "Цвета", "TabSheet5", nullptr, true},
          {"niColorComp", "Совместимость цветов", "tbColorCompat"},
          {"niMaterials", "Материалы", "tbProf", nullptr, true},
          {"niCompatible", "Совместимость профилей", "TabSheet2", nullptr, true},
          {"niShtapik", "Штапик", "TabSheet7", nullptr, true},
          {"niConstructive", "Сборные конструктивы", "TabSheet21"},
          {"niProfSys", "Система профиля (доп.)", "tbProfSys"}}},
        {"ngGlasses",
         "Стеклопакеты",
         {{"nvRefItem6", "Настройка", "TabSheet4"},
          {"nvRefItem7", "Цены", "TabSheet9", "TabSheet10"},
          {"niShpros", "Шпросы", "tbShpros"}}},
        {"ngFurn",
         "Фурнитура",
         {{"niFurnituraV2", "Комплекты (группы)", "TabSheet19"},
          {"nvRefItem11", "Ответные планки", "TabSheet13"},
          {"niFurnitura", "Комплекты (дерево)", "TabSheet8", nullptr, true}}},
        {"ngMoskit", "Москитные сетки", {{"nvRefItem12", "Настройка", "TabSheet17"}}},
        {"ngPrices",
         "Ценобразование",
         {{"niPriceGroups", "Ценовые группы", "TabSheet9", "TabSheet11"},
          {"niPaint", "Покраска ламинация", "TabSheet15"},
          {"niMontage", "Монтаж", "tsMontageV2"},
          {"niMontageV1", "Монтаж (версия 1)", "TabSheet16"},
          {"niDeliveryArea", "Районы доставки", "tbRegions"},
          {"niPricesImpExp", "Импорт/Экспорт (Excel)", "tbPricesImpExp"},
          {"niCurr", "Валюты", "tbCurr"},
          {"niCostHist", "Ценовые периоды", "tbCostHist"},
          {"niKProd", "Коэффициенты прод. цен", "tbKProd"}}},
        {"ngWood",
         "Дерево",
         {{"nvRefItem5", "Операции", "TabSheet18"},
          {"niColorsWood", "Краска", "tbColorsWood"},
          {"nvWDColorCompon", "Компоненты краски", "tbWoodColorsCompon"}}},
        {"ngParams",
         "Параметры",
         {{"nvRefItem8", "Основные", "TabSheet3"},
          {"niUsers", "Пользователи", "TabSheet12"},
          {"niDealers", "Заказчики/Дилеры", "TabSheet14"},
          {"niDopElemPurps", "Типы доп. материалов", "tbDopElemPurps"},
          {"niOrderNumber", "Номер заказа", "tbOrderNumber"},
          {"niOrderNumberDealer", "Номер заказа дилеров", "tbOrderNumberDealer"},
          {"niCars", "Машины и водители", "tbCars"},
          {"niDayClose", "Закрытие дней", "tbDayClose"},
          {"niDopProv", "Поставщики доп. компл.", "tbDopProv"},
          {"nvWShops", "Цеха", "tbWShops"}}},
    };
    return groups;
}

} // namespace

// Builds the two levels of nvRef from NavGroups and stores in each entry what nvRefItemClick will
// later read back. The rows must all exist before the lookup of ngConstr and before
// UpdateNavigation walks the tree.
void TForm1::CreateNavigation()
{
    for (const NavGroupDef &group : NavGroups()) {
        auto *top = new QTreeWidgetItem(nvRef, {QString::fromUtf8(group.caption)});
        top->setData(0, NameRole, QLatin1String(group.name));
        for (const NavItemDef &item : group.items) {
            auto *entry = new QTreeWidgetItem(top, {QString::fromUtf8(item.caption)});
            entry->setData(0, NameRole, QLatin1String(item.name));
            entry->setData(0, PageRole, QLatin1String(item.page));
            // A null innerPage is stored as an empty string, the value nvRefItemClick tests for.
            entry->setData(0, InnerPageRole, item.innerPage ? QLatin1String(item.innerPage) : QString());
            entry->setData(0, RefreshRole, item.refresh);
        }
    }
    // The lookup result is used unchecked, so a group named ngConstr has to stay in the table.
    NavItem(QStringLiteral("ngConstr"))->setExpanded(true);
    connect(nvRef, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { nvRefItemClick(item); });
    // Activation lets the keyboard open a page as a click does.
    connect(nvRef, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { nvRefItemClick(item); });
    UpdateNavigation();
}

// Walks groups and entries alike and returns the first match, so names must be unique across the
// whole table; an unknown name gives null.
QTreeWidgetItem *TForm1::NavItem(const QString &name) const
{
    for (QTreeWidgetItemIterator it(nvRef); *it; ++it)
        if ((*it)->data(0, NameRole).toString() == name)
            return *it;
    return nullptr;
}

// An item is enabled while its page has something to show.
void TForm1::UpdateNavigation()
{
    for (QTreeWidgetItemIterator it(nvRef); *it; ++it) {
        const QString page = (*it)->data(0, PageRole).toString();
        // Group rows have no page and are skipped; disabling one would disable the entries under
        // it as well.
        if (!page.isEmpty())
            (*it)->setDisabled(!FFilled.contains(page));
    }
}

void TForm1::ClickNavItem(const QString &name)
{
    // Takes the same path as a real click, so a disabled item still opens nothing, and an unknown
    // name is ignored.
    if (QTreeWidgetItem *item = NavItem(name))
        nvRefItemClick(item);
}

// Common end of mouse clicks, keyboard activation and ClickNavItem. It runs the inner page choice,
// the page change and the profile-system cascade in that order.
void TForm1::nvRefItemClick(QTreeWidgetItem *item)
{
    // Needed for calls through ClickNavItem, which do not pass through the widget's own handling
    // of disabled items.
    if (item->isDisabled())
        return;
    const QString page = item->data(0, PageRole).toString();
    if (page.isEmpty())
        return;
    // This entry refreshes its frame itself before showing the page, so it leaves the common path
    // here.
    if (item->data(0, NameRole).toString() == QLatin1String("nvWShops")) {
        nvWShopsClick();
        return;
    }
    // The inner page is set before the outer one comes forward, so niPriceGroups shows TabSheet9
    // with TabSheet11 already in front.
    const QString inner = item->data(0, InnerPageRole).toString();
    if (!inner.isEmpty())
        PageControl2->setCurrentWidget(PageControl2->findChild<QWidget *>(inner));
    ShowPage(page);
    // Comes after ShowPage because the page's show handler may close and reopen datasets, as it
    // does for the colors of TabSheet5. Without a data module there is nothing to cascade.
    if (item->data(0, RefreshRole).toBool() && FDM)
        FDM->ProfSysAfterScroll();
}

void TForm1::nvWShopsClick()
{
    // Reopened even when its page is in front already.
    RefreshFrame(QStringLiteral("frWShops1"));
    ShowPage(QStringLiteral("tbWShops"));
}
