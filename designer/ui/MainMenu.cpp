/*
 * Turns two constant tables into the actions of the main window's menu bar and tool bars.
 * BuildMainMenu first collects the names used as parents, then walks its table once and hangs each
 * entry under the menu already made for its parent. BuildToolBars makes both bars and then deals
 * the buttons out to them. Row order is therefore the order on screen, and in the menu table a
 * parent has to stand before its children. Both functions give an action the name from its row as
 * object name, and neither connects a handler.
 */
#include "designer/ui/MainMenu.h"

#include "designer/util/ToolIcons.h"
#include "platform/ui/Command.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// One entry of the menu bar. An entry whose name is a later entry's parent becomes a sub-menu;
// the parent of a top-level menu is empty. An empty caption is a separator.
struct TMenuEntry {
    // Must be the Name of an earlier row, because the lookup finds only menus that have been made
    // by then.
    const char *Parent;
    const char *Name;
    const char *Caption;
    int Tag;
    // Key text that QKeySequence parses; an empty text gives an empty sequence, which means no
    // shortcut.
    const char *Shortcut;
    // On an entry with children this hides the menu's own action, and the whole sub-menu
    // disappears from view with it. The children are still created and can be found by name: "N1"
    // is hidden, yet "N46" below it exists.
    bool Hidden; // invisible in the definition
};

// clang-format off
const TMenuEntry MenuEntries[] = {
    {"", "N1", "Файл", 1, "", true},
    {"N1", "N46", "Создать блок", 2, "", false},
    {"N1", "N30", "GUID в файл", 0, "", false},
    {"N1", "N20", "Выход", 2, "", false},

    {"", "N15", "Редактирование", 1, "", true},
    {"N15", "miUndo", "Отменить последнее действие", 2, "Ctrl+Z", false},
    {"N15", "N16", "Добавить", 1, "", false},
    {"N16", "N17", "Импост", 0, "", false},
    {"N17", "N23", "вертикальный", 2, "", false},
    {"N17", "N24", "горизонтальный", 2, "", false},

    {"", "N7", "Заказ", 1, "", false},
    {"N7", "N55", "Создать", 2, "", true},
    {"N7", "N10", "Открыть", 2, "F3", false},
    {"N7", "N13", "Сохранить", 2, "Ctrl+S", false},
    {"N7", "N85", "Сохранить как файл обмена", 0, "", false},
    {"N7", "N98", "Сохранить фурнитуру", 0, "", false},
    {"N7", "N103", "Сохранить цены в файл", 0, "", false},
    {"N7", "N67", "Инфо/деньги", 2, "", false},
    {"N7", "nOrdWShop", "Цех для доп. комплектации", 0, "", false},
    {"N7", "N88", "Изменить номер заказа", 0, "", false},
    {"N7", "miRecalcPrice", "Полный перерасчет цены", 0, "", false},
    {"N7", "N72", "Напомнить", 2, "", false},
    {"N7", "N74", "Прикрепить", 2, "", false},
    {"N7", "N22", "Закрыть", 2, "F4", false},

    {"", "miCommProp", "Предложение", 1, "", false},
    {"miCommProp", "CommProp", "Создать", 2, "", false},
    {"miCommProp", "OpenCommProp", "Открыть", 2, "", false},
    {"miCommProp", "miCommFileOpen", "Открыть из файла", 0, "", false},
    {"miCommProp", "SaveCommProp", "Сохранить", 2, "", false},
    {"miCommProp", "miSaveCommPropAs", "Сохранить как...", 2, "", true},
    {"miCommProp", "miSaveCommPropAsOrd", "Сохранить как заказ", 2, "", true},
    {"miCommProp", "miCommPropPrint", "Печать", 2, "", true},
    {"miCommProp", "miCommPropInfo", "Информация о заказчике", 2, "", false},

    {"", "N56", "Позиция", 1, "", false},
    {"N56", "N9", "Создать", 2, "", false},
    {"N56", "N5", "Копировать", 2, "", false},
    {"N56", "N58", "Копировать зеркально", 2, "", false},
    {"N56", "N6", "Сохранить", 2, "", true},
    {"N56", "N14", "Сохранить как...", 0, "", true},
    {"N56", "N4", "Удалить", 2, "", false},
    {"N56", "N63", "Сохранить рисунок позиции в метафайл", 0, "", false},
    {"N56", "miComplect", "Комплектация", 0, "", false},
    {"N56", "miAddProduct", "Добавить продукт к расчету", 0, "", false},
    {"N56", "miDelProduct", "Удалить продукт из расчета", 0, "", false},
    {"N56", "miListProducts", "Перечень используемых продуктов", 0, "", false},

    {"", "N8", "Общее", 1, "", false},
    {"N8", "N53", "Дополнительная комплектация", 2, "", false},
    {"N8", "N83", "Расчет монтажа", 0, "", true},
    {"N8", "N104", "Установить для всех", 0, "", false},
    {"N104", "miGlassAll", "Стеклопакет", 1, "", false},
    {"miGlassAll", "ASPOrder", "Все", 2, "", false},
    {"miGlassAll", "GlsOrder", "Кроме заполнения", 2, "", false},
    {"miGlassAll", "FlrOrder", "Заполнение", 2, "", false},
    {"miGlassAll", "miGlassChoose", "Выбрать", 0, "", false},
    {"N104", "N105", "Настройка профиля", 0, "", false},
    {"N8", "N101", "Панель расчета цены", 0, "", false},
    {"N8", "N47", "Создать кнопку из позиции", 2, "", false},
    {"N8", "miCurrency", "Курсы валют", 0, "", true},
    {"N8", "miProducts", "Настройка продуктов", 0, "", false},
    {"N8", "miRef", "Справочник", 0, "", false},
    {"N8", "N70", "Настройки", 0, "", false},

    {"", "N42", "Отчеты", 1, "", true},
    {"N42", "N43", "Сводный", 2, "", false},
    {"N42", "N44", "Штапики", 2, "", false},
    {"N42", "N45", "Стеклопакет", 2, "", false},
    {"N42", "N76", "Москитные сетки", 2, "", false},
    {"N42", "N82", "Рабочее задание", 0, "", false},

    // Report templates are listed above the fixed items.
    {"", "N81", "Документы", 0, "", false},
    {"N81", "N86", "Состав заказа/предложения", 0, "", false},
    {"N81", "N99", "Менеджер печати", 0, "", false},
    {"N81", "N87", "", 0, "", false},
    {"N81", "N80", "Добавить...", 0, "", false},
    {"N81", "N89", "", 0, "", false},
    {"N81", "miUseZkupPrices", "Использовать закупочные цены", 0, "", false},

    {"", "N61", "?", 0, "", false},
    {"N61", "N62", "Что нового...", 0, "", false},
    {"N61", "N18", "О программе", 0, "", false},
    {"N61", "N64", "", 0, "", false},
    {"N61", "miClearCache", "Очистить кэш", 0, "", false},
    {"N61", "miDebug", "Отладка", 0, "", false},
};

// One tool button: its name, caption (shown as its tool tip), icon and bar (1 or 2). An entry
// without a caption is a separator.
struct TToolEntry {
    const char *Name;
    const char *Caption;
    const char *Icon;
    // Counted from 1 and used as an array index after subtracting 1, so any value other than 1 or
    // 2 would reach outside the two bars.
    int Bar;
};

// Buttons keep the row order within their own bar. "btClose" is the last row but belongs to bar 1,
// so it lands at the end of the first bar, after "ToolButton29".
const TToolEntry ToolEntries[] = {
    {"ToolButton1", "Спроектировать новое окно", "window-new", 1},
    {"ToolButton17", "Создание заказа", "document-new", 1},
    {"ToolButton14", "Создать коммерческое предложение", "mail-message-new", 1},
    {"tbOpen", "Открыть", "document-open", 1},
    {"ToolButton3", "Копировать текущую позицию в новую", "edit-copy", 1},
    {"ToolButton7", "Сохранение всего заказа/предложения", "document-save", 1},
    {"btSaveGroup", "Сохранение предложение в группу", "folder-documents", 1},
    {"ToolButton9", "Удаление текущей позиции", "edit-delete", 1},
    {"ToolButton16", "Создать блок окон", "insert-object", 1},
    {"ToolButton23", "Информация по заказу", "dialog-information", 1},
    {"ToolButton21", "Информация о коммерческом предложении", "document-properties", 1},
    {"ToolButton24", "Напомнить", "appointment-soon", 1},
    {"ToolButton25", "Прикрепить файлы к заказу", "mail-attachment", 1},
    {"ToolButton18", "Дополнительно к заказу/предложению", "list-add", 1},
    {"ToolButton30", "Расчет монтажа", "applications-utilities", 1},
    {"ButtSkidka", "Установка размера скидки на цену", "go-down", 1},
    {"TB_CalcPrice", "Перерасчет цен", "accessories-calculator", 1},
    {"btListProducts", "Перечень используемых продуктов", "package-x-generic", 1},
    {"ToolButton29", "Сохранить рисунок позиции в метафайл", "image-x-generic", 1},
    {"ToolButton11", "Отчет о заказе", "x-office-document", 2},
    {"ToolButton12", "Отчет по стеклопакетам", "x-office-spreadsheet", 2},
    {"ToolButton15", "Отчет по штапикам", "text-x-generic", 2},
    {"ToolButton28", "Отчет по рабочему заданию", "task-due", 2},
    {"ToolButton27", "Москитные сетки", "input-dialpad", 2},
    {"ToolButton31", "", "", 2},
    {"ToolButton20", "Просмотр и печать коммерческого предложения", "document-print-preview", 2},
    {"tbPrint", "Печать комплекта документов", "document-print", 2},
    {"tbViewComm", "Печать коммерческого предложения", "printer", 2},
    {"tbWinAllScreen", "Печать чертежей окон", "x-office-drawing", 2},
    {"ToolButton32", "Дополнительно к заказу/предложению", "list-add", 2},
    {"btClose", "Закрыть заказ", "window-close", 1},
};
// clang-format on

} // namespace

// Needs two passes over the table: whether an entry becomes a menu or a plain command depends on
// rows that come after it.
void BuildMainMenu(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    // Menus made so far, by entry name; the second pass finds the parent of a row here.
    QHash<QString, QMenu *> menus;
    // Which names are parents, so that their entries become sub-menus.
    QHash<QString, bool> parents;
    // Top-level rows also put the empty name into the set. That has no effect, since no row has an
    // empty Name.
    for (const TMenuEntry &e : MenuEntries)
        parents.insert(QString::fromUtf8(e.Parent), true);
    // The order's glass units, listed at run time.
    parents.insert(QStringLiteral("miGlassChoose"), true);

    // For "ASPOrder" the chain is "N8", "N104", "miGlassAll": each of these rows stands earlier
    // and has put its menu into the hash by the time it is asked for.
    for (const TMenuEntry &e : MenuEntries) {
        const QString name = QString::fromUtf8(e.Name);
        const QString caption = QString::fromUtf8(e.Caption);
        // Null for a top-level entry, which then goes to the bar. The separator and command
        // branches below use the parent without a test, so a top-level entry needs at least one
        // child to take the menu branch.
        QMenu *parent = menus.value(QString::fromUtf8(e.Parent));
        QAction *action = nullptr;
        // Asked before the caption, so an entry with children stays a menu whatever its caption.
        // "miGlassChoose" has no child rows and gets here only through the name added above, which
        // leaves it an empty menu to be filled later.
        if (parents.contains(name)) {
            // addMenu does not take ownership of a menu passed to it, so the parent given here is
            // what deletes it.
            auto *menu = new QMenu(caption, parent ? static_cast<QWidget *>(parent) : bar);
            // The suffix keeps the menu apart from its action, which gets the bare name below:
            // "N7Menu" is the QMenu, "N7" the action that opens it.
            menu->setObjectName(name + QLatin1String("Menu"));
            menus.insert(name, menu);
            // Returns the menu's own action, so name, tag and visibility are set below in the same
            // way as for a command.
            action = parent ? parent->addMenu(menu) : bar->addMenu(menu);
        } else if (caption.isEmpty()) {
            // Separators get a name too, such as "N87" and "N89", so that code can find the place
            // between groups of entries.
            action = parent->addSeparator();
        } else {
            action = new vh::ui::Command(caption, parent);
            action->setShortcut(QKeySequence(QString::fromUtf8(e.Shortcut)));
            parent->addAction(action);
        }
        // Common end of the three branches; action has been set in each of them.
        action->setObjectName(name);
        action->setData(e.Tag);
        action->setVisible(!e.Hidden);
    }
}

// Both bars exist before the first button is placed, because rows of bar 1 and bar 2 need not be
// grouped: the last row goes back to bar 1.
void BuildToolBars(QMainWindow &window)
{
    QToolBar *bars[2];
    for (int i = 0; i < 2; ++i) {
        bars[i] = window.addToolBar(QString());
        // Gives "ToolBar1" and "ToolBar2". QMainWindow tells its tool bars apart by object name
        // when it saves and restores their layout.
        bars[i]->setObjectName(QStringLiteral("ToolBar%1").arg(i + 1));
    }
    for (const TToolEntry &e : ToolEntries) {
        QToolBar *bar = bars[e.Bar - 1];
        const QString caption = QString::fromUtf8(e.Caption);
        QAction *action = nullptr;
        // Only "ToolButton31" has no caption; its Icon is empty as well and is never asked for in
        // this branch.
        if (caption.isEmpty()) {
            action = bar->addSeparator();
        } else {
            action = new vh::ui::Command(caption, bar);
            action->setIcon(ToolIcon(QLatin1String(e.Icon)));
            // The caption serves three times: as the command's text, as the tip at the button and
            // as the text for the status bar while the mouse is over it.
            action->setToolTip(caption);
            action->setStatusTip(caption);
            bar->addAction(action);
        }
        action->setObjectName(QString::fromUtf8(e.Name));
    }
}
