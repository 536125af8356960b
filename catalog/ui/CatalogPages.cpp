/*
 * Keeps the fixed table of the main window's pages and looks a page up by its component name. The
 * main window walks the table to make one page per row, and again to place a frame on the rows
 * that have an Instance. A row alone therefore gives a page, while its frame also needs a factory
 * under the same instance name. Rows stand in page order with Index equal to their place, and a
 * new row must keep to that.
 */
#include "catalog/ui/CatalogPages.h"

const std::array<TCatalogPageDef, CatalogPageCount> &CatalogPages()
{
    // Built once, on the first call, and shared by reference. One row more than CatalogPageCount
    // does not compile; one row less leaves a last row of nulls and zeros.
    static const std::array<TCatalogPageDef, CatalogPageCount> pages{{
        {0, "tbStart", "Start", nullptr, 0},
        {1, "TabSheet5", "Цвета", nullptr, 0},
        {2, "tbProf", "Профили", nullptr, 0},
        {3, "TabSheet2", "Совместимость", nullptr, 0},
        {4, "TabSheet7", "Штапик", nullptr, 0},
        {5, "TabSheet4", "Стеклопакеты", nullptr, 0},
        {6, "TabSheet8", "Фурнитура", nullptr, 0},
        {7, "TabSheet3", "Параметры", "frParams1", 7},
        {8, "TabSheet9", "Ценообразование", nullptr, 0},
        {9, "TabSheet12", "Пользователи", "frUsers1", 4},
        {10, "TabSheet13", "Ответные планки", nullptr, 0},
        {11, "TabSheet14", "Заказчики", "CustF1", 11},
        {12, "TabSheet15", "Покраска/Ламинация", nullptr, 0},
        {13, "TabSheet16", "Монтаж", "frMontage1", 13},
        {14, "TabSheet17", "Москитные сетки", "frMos1", 15},
        {15, "TabSheet18", "Дерево", nullptr, 0},
        {16, "TabSheet19", "Фурнитура V2", nullptr, 0},
        {17, "tbColorsWood", "Дерево/Краска", "fmColorsFrame1", 18},
        {18, "TabSheet21", "Сборные конструктивы", "fr_Constr1", 18},
        {19, "tbShpros", "Шпросы ", "frEditShpros1", 18},
        {20, "tbRegions", "Районы доставки", "fr_Region1", 18},
        {21, "tbDopElemPurps", "Типы доп. материалов", "frDopPurps1", 18},
        {22, "tbOrderNumber", "Номер заказа", "frOrderNumber1", 18},
        {23, "tbProfSys", "Системы профилей", "frmProfSysPrms1", 18},
        {24, "tbPricesImpExp", "Импорт/Экспорт", "ExpExlFr1", 0},
        {25, "tbCars", "Машины", "frCars_Drivers1", 18},
        {26, "tbCurr", "Валюты", "frCurrency1", 18},
        {27, "tbCostHist", "Ценовые периоды", "frCostHist1", 19},
        {28, "tbOrderNumberDealer", "Номер заказа дилера", "frOrderNumberDealer1", 20},
        {29, "tbKProd", "Коэффициенты цен", "frKProd1", 20},
        {30, "tbDayClose", "Закрытие дней", "frDayClose1", 20},
        {31, "tbDopProv", "Доп. поставщики", "frProviders1", 20},
        {32, "tbColorCompat", "Совместимость цветов", "frColorsCompat1", 20},
        {33, "tsMontageV2", "Монтаж V2", "frMontageV21", 13},
        {34, "tbWShops", "Цеха", "frWShops1", 0},
        {35, "tbWoodColorsCompon", "Компоненты краски", "fmWDColorsCompon1", 20},
    }};
    return pages;
}

const TCatalogPageDef *FindCatalogPage(const QString &name)
{
    // The match is exact and case-sensitive, so "tbcars" finds nothing. The pointer leads into the
    // static table: it stays valid while the program runs and must not be deleted.
    for (const TCatalogPageDef &page : CatalogPages())
        if (name == QLatin1String(page.Name))
            return &page;
    return nullptr;
}
