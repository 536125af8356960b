// A manager's day in the designer through the screen: real mouse and keyboard events on the
// widgets the user sees, found by their captions, on the demo database exactly as dbcreate makes
// it in the staged installation, with nothing prepared.
#include "designer/app/DesignerMain.h"
#include "designer/ui/MainForm.h"
#include "tests/screen/DrawingPlaces.h"
#include "tests/screen/ScreenInstallation.h"
#include "tests/screen/support/Captions.h"
#include "tests/screen/support/ScreenWalk.h"
#include "tests/screen/support/XInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace vh::screen;

class DayWalkScreenTest : public ScreenInstallation {
protected:
    // Where a failed walk leaves its picture of the screen: beside the test program.
    static QString Picture(const char *name)
    {
        return QDir::current().filePath(QStringLiteral("screen-%1.png").arg(QLatin1String(name)));
    }
};

// The widget captioned so, once it takes input.
TScreenWalk::Find Captioned(const QString &caption)
{
    return [caption]() -> QWidget * {
        QWidget *widget = FindByCaption(caption);
        return widget && widget->isEnabled() ? widget : nullptr;
    };
}

// The widget captioned so in the window titled so, once it takes input.
TScreenWalk::Find CaptionedIn(const QString &title, const QString &caption)
{
    return [title, caption]() -> QWidget * {
        QWidget *window = WindowTitled(title);
        QWidget *widget = window ? FindByCaption(*window, caption) : nullptr;
        return widget && widget->isEnabled() ? widget : nullptr;
    };
}

// The field a label names, in the window titled so.
TScreenWalk::Find FieldIn(const QString &title, const QString &label)
{
    return [title, label]() -> QWidget * {
        QWidget *window = WindowTitled(title);
        QWidget *caption = window ? FindByCaption(*window, label) : nullptr;
        QWidget *field = caption ? FieldOf(*caption) : nullptr;
        return field && field->isEnabled() ? field : nullptr;
    };
}

void ClickIt(QWidget &widget)
{
    Click(widget);
}

// Clicks into a field, selects what it holds and types text over it.
TScreenWalk::Act TypeOver(const QString &text)
{
    return [text](QWidget &field) {
        Click(field);
        Keys({QStringLiteral("ctrl+a")});
        Type(text);
    };
}

// Chooses text in an open list (a combo box's).
TScreenWalk::Find ListItem(const QString &text)
{
    return [text]() -> QWidget * {
        const TItemAt item = ItemShowing(text);
        return item ? item.View : nullptr;
    };
}

TScreenWalk::Act ClickListItem(const QString &text)
{
    return [text](QWidget &) { ClickItem(ItemShowing(text)); };
}

// The list open over everything (a combo box's), once it has a first entry, and a click on it.
TScreenWalk::Find OpenList()
{
    return []() -> QWidget * {
        QWidget *popup = QApplication::activePopupWidget();
        auto *view = popup ? popup->findChild<QAbstractItemView *>() : nullptr;
        return view && view->isVisible() && view->model() && view->model()->rowCount() > 0 ? view : nullptr;
    };
}

void ClickFirstEntry(QWidget &list)
{
    auto &view = static_cast<QAbstractItemView &>(list);
    ClickItem({&view, view.model()->index(0, 0)});
}

// The order form's count of PVC windows in the stage.
TItemAt PvcCount()
{
    return CellOf(QStringLiteral("ПВХ"), QStringLiteral("Всего"));
}

TScreenWalk::Find StageCell()
{
    return []() -> QWidget * {
        const TItemAt cell = PvcCount();
        return cell ? cell.View : nullptr;
    };
}

// A place on the drawing of the design window on the screen, once it is drawn there.
using TPlace = std::optional<QPoint> (*)(TForm2 &);

TScreenWalk::Find OnDrawing(TPlace place)
{
    return [place]() -> QWidget * {
        TForm2 *window = ShownDesignWindow();
        return window && window->Canvas->isVisible() && place(*window) ? window->Canvas : nullptr;
    };
}

void ClickOnDrawing(TPlace place, int button)
{
    TForm2 *window = ShownDesignWindow();
    ClickAt(*window->Canvas, *place(*window), button);
}

std::optional<QPoint> OverallWidth(TForm2 &window)
{
    return OverallSizeValue(window, true);
}

// The button captioned so of the message box on the screen that says text.
TScreenWalk::Find BoxButton(const QString &text, const QString &button)
{
    return [text, button]() -> QWidget * {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return box && box->text().contains(text) ? FindByCaption(*box, button) : nullptr;
    };
}

// Sizes the construction as the user does: a click on the overall width's value starts the entry
// of all new sizes (asked about first when the construction was sized before), and each value the
// drawing then asks for is typed with Enter (the overall size, or a part's share of it) until no
// editor is open.
void DrawSizes(TScreenWalk &walk, int width, int height, bool sizedBefore = false)
{
    walk.Then("design window: a click on the overall width's value", OnDrawing(&OverallWidth),
              [](QWidget &) { ClickOnDrawing(&OverallWidth, 1); });
    if (sizedBefore)
        walk.Then("the question whether to enter all new sizes: OK",
                  BoxButton(QStringLiteral("ВСЕ НОВЫЕ РАЗМЕРЫ"), QStringLiteral("OK")), ClickIt);
    walk
        .ThenEach(QStringLiteral("design window: each size it asks for, typed for %1 x %2").arg(width).arg(height),
                  []() -> QWidget * {
                      auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                      TForm2 *window = ShownDesignWindow();
                      // Each line the entry opens is empty; one typed already stays open with its
                      // value until the program has taken its Enter.
                      const TSizeLine *open = window ? OpenSizeLine(*window) : nullptr;
                      return edit && window->isAncestorOf(edit) && open && edit->text().isEmpty() ? edit : nullptr;
                  },
                  [width, height](QWidget &) {
                      const TSizeLine *line = OpenSizeLine(*ShownDesignWindow());
                      Keys({QStringLiteral("ctrl+a")});
                      Type(QString::number(ValueToType(*line, QSizeF(width, height))));
                      Keys({QStringLiteral("Return")});
                  })
        .Until(QStringLiteral("design window: the construction is %1 x %2").arg(width).arg(height), [width, height] {
            TForm2 *window = ShownDesignWindow();
            const std::optional<QSizeF> size = window ? OverallSize(*window) : std::nullopt;
            return size && *size == QSizeF(width, height);
        });
}

// An entry of the open menu, and a click on it.
TScreenWalk::Find MenuEntry(const QString &caption)
{
    return [caption]() -> QWidget * { return OpenMenuWith(caption); };
}

TScreenWalk::Act ClickMenu(const QString &caption)
{
    return [caption](QWidget &menu) { ClickMenuEntry(static_cast<QMenu &>(menu), caption); };
}

// An entry of the main window's menu bar, and a click on it.
TScreenWalk::Find MenuBarEntry(const QString &caption)
{
    return [caption]() -> QWidget * {
        QWidget *window = Form1 && Form1->isVisible() && !QApplication::activeModalWidget() ? Form1 : nullptr;
        return window ? static_cast<TForm1 *>(window)->menuBar() : nullptr;
    };
}

TScreenWalk::Act ClickMenuBar(const QString &caption)
{
    return [caption](QWidget &bar) { ClickMenuEntry(static_cast<QMenuBar &>(bar), caption); };
}

// The price panel's total in у.е.: the field by "Итого", or, in the panel's smallest form that
// shows no caption, its only total field; 0 when it shows none.
double Total()
{
    QWidget *label = FindByCaption(QStringLiteral("Итого"));
    auto *edit = qobject_cast<QLineEdit *>(label ? FieldOf(*label) : nullptr);
    if (QWidget *panel = edit ? nullptr : WindowTitled(QStringLiteral("Расчет цены")))
        for (QLineEdit *field : panel->findChildren<QLineEdit *>())
            if (field->isVisible() && field->text().contains(QStringLiteral("у.е.")))
                edit = field;
    if (!edit)
        return 0;
    QString text = edit->text();
    text.remove(QStringLiteral("у.е.")).remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    return text.toDouble();
}

// The price panel's calculation button: "Расчет цены", or "Р-т" in the panel's smallest form.
TScreenWalk::Find CalculationButton()
{
    return []() -> QWidget * {
        QWidget *panel = WindowTitled(QStringLiteral("Расчет цены"));
        QWidget *button = nullptr;
        for (const QString &caption : {QStringLiteral("Расчет цены"), QStringLiteral("Р-т")})
            if (QWidget *found = panel ? FindByCaption(*panel, caption) : nullptr; found && !button)
                button = found;
        return button && button->isEnabled() ? button : nullptr;
    };
}

// The login as MANAGER (the embedded demo checks no password).
void LogIn(TScreenWalk &walk)
{
    const QString login = QStringLiteral("Проверка пользователя");
    walk.Then("login: the user", FieldIn(login, QStringLiteral("Пользователь")), TypeOver(QStringLiteral("MANAGER")))
        .Then("login: the password", FieldIn(login, QStringLiteral("Пароль")), TypeOver(QStringLiteral("any")))
        .Then("login: Вход", CaptionedIn(login, QStringLiteral("Вход")), ClickIt);
}

// Logs in as MANAGER and creates an order of one PVC window for Петров, shipped in ten days.
void LogInAndCreateOrder(TScreenWalk &walk, const QString &number)
{
    const QString order = QStringLiteral("Новый заказ");
    // Shipped in ten days, past the days the demo closes; the form puts the ready date before it.
    const QString shipped = QDate::currentDate().addDays(10).toString(QStringLiteral("dd.MM.yyyy"));
    LogIn(walk);
    walk.Then("main window: the tool button Создание заказа", Captioned(QStringLiteral("Создание заказа")), ClickIt)
        .Then("order form: Номер", FieldIn(order, QStringLiteral("Номер")), TypeOver(number))
        .Then("order form: Дилер", FieldIn(order, QStringLiteral("Дилер")), ClickIt)
        .Then("order form: the dealer Окна-Сервис in the list", ListItem(QStringLiteral("Окна-Сервис")),
              ClickListItem(QStringLiteral("Окна-Сервис")))
        .Then("order form: Дата отгрузки", FieldIn(order, QStringLiteral("Дата отгрузки")), TypeOver(shipped))
        .Then("order form: ФИО заказчика", FieldIn(order, QStringLiteral("ФИО заказчика")),
              TypeOver(QStringLiteral("Петров")))
        .Then("order form: the stage's PVC windows, Всего", StageCell(), [](QWidget &) { ClickItem(PvcCount()); })
        .Then("order form: one PVC window typed into it", StageCell(),
              [](QWidget &) {
                  ClickItem(PvcCount(), true);
                  Keys({QStringLiteral("ctrl+a")});
                  Type(QStringLiteral("1"));
                  Keys({QStringLiteral("Return")});
              })
        .Until("order form: the stage holds one PVC window",
               [] { return PvcCount().Index.data().toString() == QLatin1String("1"); })
        .Then("order form: the stage's parameters ...", CaptionedIn(order, QStringLiteral("...")), ClickIt)
        .ThenEach("order parameters: each value 5, room for what the day designs",
                  []() -> QWidget * {
                      QWidget *window = WindowTitled(QStringLiteral("Параметры заказа"));
                      return window && EmptyEditableCell(*window) ? window : nullptr;
                  },
                  [](QWidget &window) {
                      ClickItem(EmptyEditableCell(window), true);
                      Type(QStringLiteral("5"));
                      Keys({QStringLiteral("Return")});
                  })
        .Then("order parameters: OK", CaptionedIn(QStringLiteral("Параметры заказа"), QStringLiteral("OK")), ClickIt)
        .Then("order form: ОК", CaptionedIn(order, QStringLiteral("ОК")), ClickIt);
}

// The first entry of the list or tree in the window titled so.
TScreenWalk::Find FirstEntryIn(const QString &title)
{
    return [title]() -> QWidget * {
        QWidget *window = WindowTitled(title);
        auto *view = window ? window->findChild<QAbstractItemView *>() : nullptr;
        return view && view->isVisible() && view->model() && view->model()->rowCount() > 0 ? view : nullptr;
    };
}

// The picture button at place (counted from 1) among the visible ones on the page of the tab
// captioned page in the window titled so: template buttons show a picture and no caption.
TScreenWalk::Find PictureButtonOnPage(const QString &title, const QString &page, int place)
{
    return [=]() -> QWidget * {
        QWidget *window = WindowTitled(title);
        auto *tabs = window ? window->findChild<QTabWidget *>() : nullptr;
        for (QTabWidget *each : window ? window->findChildren<QTabWidget *>() : QList<QTabWidget *>{})
            for (int i = 0; i < each->count(); ++i)
                if (StripMnemonic(each->tabText(i)) == page && each->currentIndex() == i)
                    tabs = each;
        if (!tabs || StripMnemonic(tabs->tabText(tabs->currentIndex())) != page)
            return nullptr;
        int seen = 0;
        for (QToolButton *button : tabs->currentWidget()->findChildren<QToolButton *>())
            if (button->isVisible() && !button->icon().isNull() && ++seen == place)
                return button->isEnabled() ? button : nullptr;
        return nullptr;
    };
}

// In the new window's parameters: the first bead style, then the two-sash template, one window of it.
void DrawTwoSashTemplate(TScreenWalk &walk)
{
    const QString parameters = QStringLiteral("Предварительные параметры окна");
    walk.Then("new window: the bead style's ...",
              [parameters]() -> QWidget * {
                  QWidget *window = WindowTitled(parameters);
                  return window ? CaptionedNear(*window, QStringLiteral("Штапик/уплотнение"), QStringLiteral("..."))
                                : nullptr;
              },
              ClickIt)
        .Then("bead and gasket: Стиль штапиков", FieldIn(QStringLiteral("Штапик и уплотнение"), QStringLiteral("Стиль штапиков")), ClickIt)
        .Then("bead and gasket: the first bead style", OpenList(), ClickFirstEntry)
        .Then("bead and gasket: OK", CaptionedIn(QStringLiteral("Штапик и уплотнение"), QStringLiteral("OK")), ClickIt)
        .Then("new window: the two-sash template, the second picture of Стандарт",
              PictureButtonOnPage(parameters, QStringLiteral("Стандарт"), 2), ClickIt)
        .Then("window count: 1 typed on the keyboard as it opens", CaptionedIn(QStringLiteral("Количество окон"), QStringLiteral("Да")),
              [](QWidget &) { Keys({QStringLiteral("1")}); })
        .Then("window count: Да", CaptionedIn(QStringLiteral("Количество окон"), QStringLiteral("Да")), ClickIt);
}

TEST_F(DayWalkScreenTest, AnOrderWithATwoSashWindowIsDrawnPricedSavedAndReopened)
{
    TScreenWalk walk(Picture("order-day"));
    double priced = 0, reopened = 0;
    QSizeF reopenedSize;
    LogInAndCreateOrder(walk, QStringLiteral("2001"));
    DrawTwoSashTemplate(walk);
    walk.Then("design window: its drawing and tools shown", Captioned(QStringLiteral("Выбор режима ввода размеров")),
              [](QWidget &) {});
    DrawSizes(walk, 1300, 1400);
    walk.Then("design window: a click into the left opening", OnDrawing(LeftOpening),
              [](QWidget &) { ClickOnDrawing(LeftOpening, 1); })
        .Then("design window: the tool Добавление левой поворотно откидной створки",
              Captioned(QStringLiteral("Добавление левой поворотно откидной створки")), ClickIt)
        .Then("design window: the sash's menu, on its left side", OnDrawing(LeftSashSide),
              [](QWidget &) { ClickOnDrawing(LeftSashSide, 3); })
        .Then("the sash's menu: Конструкция", MenuEntry(QStringLiteral("Конструкция")), ClickMenu(QStringLiteral("Конструкция")))
        .Then("sash construction: Отмена", CaptionedIn(QStringLiteral("Конструкция створок"), QStringLiteral("Отмена")),
              ClickIt)
        .Then("design window: a click into the sash", OnDrawing(LeftOpening),
              [](QWidget &) { ClickOnDrawing(LeftOpening, 1); })
        .Then("design window: the tool Москитная сетка выделенной створки",
              Captioned(QStringLiteral("Москитная сетка выделенной створки")), ClickIt)
        .Then("mosquito net: OK", CaptionedIn(QStringLiteral("Установка москитной сетки"), QStringLiteral("OK")), ClickIt)
        .Then("design window: the top frame bar's menu for the valve", OnDrawing(TopFrameBar),
              [](QWidget &) { ClickOnDrawing(TopFrameBar, 3); })
        .Then("the menu: Вентиляционный клапан", MenuEntry(QStringLiteral("Вентиляционный клапан")),
              ClickMenu(QStringLiteral("Вентиляционный клапан")))
        .Then("vent valve: Отмена", Captioned(QStringLiteral("Отмена")), ClickIt)
        .Then("design window: the hardware of the position, ... beside Фурнитура",
              [] {
                  TForm2 *window = ShownDesignWindow();
                  return window ? CaptionedNear(*window, QStringLiteral("Цвет уплотнителя"), QStringLiteral("...")) : nullptr;
              },
              ClickIt)
        .Then("profile settings: Отмена", CaptionedIn(QStringLiteral("Настройка профиля"), QStringLiteral("Отмена")),
              ClickIt)
        .Then("main menu: Общее", MenuBarEntry(QStringLiteral("Общее")), ClickMenuBar(QStringLiteral("Общее")))
        .Then("Общее: Дополнительная комплектация", MenuEntry(QStringLiteral("Дополнительная комплектация")),
              ClickMenu(QStringLiteral("Дополнительная комплектация")))
        .Then("additional items: a sill", ListItem(QStringLiteral("Подоконник")), ClickListItem(QStringLiteral("Подоконник")))
        .Then("additional items: Добавить >>", CaptionedIn(QStringLiteral("Дополнительная комплектация"), QStringLiteral("Добавить >>")),
              ClickIt)
        .Then("additional items: Закрыть", CaptionedIn(QStringLiteral("Дополнительная комплектация"), QStringLiteral("Закрыть")),
              ClickIt)
        .Then("price panel: Расчет цены", CalculationButton(), ClickIt)
        .Until("price panel: a total above nothing", [] { return Total() > 0; })
        .Note([&] { priced = Total(); })
        .Then("main window: Сохранение всего заказа/предложения", Captioned(QStringLiteral("Сохранение всего заказа/предложения")),
              ClickIt)
        .Until("the order saved: no question asked, its title names it without a change mark", [] {
            return Form1 && !QApplication::activeModalWidget() && Form1->windowTitle() == QStringLiteral("Заказ № 2001/1");
        })
        .Then("main window: Закрыть заказ", Captioned(QStringLiteral("Закрыть заказ")), ClickIt)
        .Until("no order open", [] { return Form1 && !ShownDesignWindow() && !Form1->windowTitle().contains(QStringLiteral("2001")); })
        .Then("main menu: Заказ", MenuBarEntry(QStringLiteral("Заказ")), ClickMenuBar(QStringLiteral("Заказ")))
        .Then("Заказ: Открыть", MenuEntry(QStringLiteral("Открыть")), ClickMenu(QStringLiteral("Открыть")))
        .Then("order list: 2001/1", ListItem(QStringLiteral("2001/1")), ClickListItem(QStringLiteral("2001/1")))
        .Then("order list: Открыть", CaptionedIn(QStringLiteral("Выбор заказа"), QStringLiteral("Открыть")), ClickIt)
        .Then("the reopened order's design window", [] { return static_cast<QWidget *>(ShownDesignWindow()); },
              [&](QWidget &) {
                  if (const std::optional<QSizeF> size = OverallSize(*ShownDesignWindow()))
                      reopenedSize = *size;
              })
        .Then("price panel: its calculation after reopening", CalculationButton(), ClickIt)
        .Until("price panel: a total after reopening", [] { return Total() > 0; })
        .Note([&] { reopened = Total(); })
        .Then("main window: closed by the close button of its title bar", MenuBarEntry(QStringLiteral("Заказ")),
              [](QWidget &) { ClickCloseButton(*Form1); })
        .Then("the question whether to save the re-priced position: Нет",
              BoxButton(QStringLiteral("не сохранена"), QStringLiteral("Нет")), ClickIt);
    walk.Start();
    DesignerMain({});
    EXPECT_TRUE(walk.Finished()) << walk.Failure().toStdString();
    EXPECT_EQ(reopenedSize, QSizeF(1300, 1400));
    EXPECT_GT(priced, 0);
    EXPECT_EQ(reopened, priced);
}

// An offer's window drawn from the template and sized, its width edited, then the offer closed
// with F4: the designer asks whether to save and goes on after "Нет".
TEST_F(DayWalkScreenTest, AnOfferClosedWithF4AfterASizeEditAsksToSave)
{
    TScreenWalk walk(Picture("offer-f4"));
    const QString customer = QStringLiteral("Создание коммерческого предложения");
    bool asked = false;
    LogIn(walk);
    walk.Then("main window: the tool button Создать коммерческое предложение",
              Captioned(QStringLiteral("Создать коммерческое предложение")), ClickIt)
        .Then("offer: the dealer's category, opened, and its first customer", FirstEntryIn(customer),
              [](QWidget &tree) {
                  ClickFirstEntry(tree);
                  Keys({QStringLiteral("Right"), QStringLiteral("Down")});
              })
        .Then("offer: OK", CaptionedIn(customer, QStringLiteral("OK")), ClickIt);
    DrawTwoSashTemplate(walk);
    walk.Then("design window: its drawing and tools shown", Captioned(QStringLiteral("Выбор режима ввода размеров")),
              [](QWidget &) {});
    DrawSizes(walk, 1300, 1400);
    DrawSizes(walk, 1200, 1400, true);
    walk.Then("design window: F4", [] { return static_cast<QWidget *>(ShownDesignWindow()); },
              [](QWidget &) { Keys({QStringLiteral("F4")}); })
        .Then("the question whether to save: Нет",
              []() -> QWidget * {
                  auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                  return box ? FindByCaption(*box, QStringLiteral("Нет")) : nullptr;
              },
              [&](QWidget &no) {
                  asked = true;
                  Click(no);
              })
        .Until("the offer closed, the designer still there",
               [] { return Form1 && Form1->isVisible() && !ShownDesignWindow(); })
        .Then("main window: closed by the close button of its title bar", MenuBarEntry(QStringLiteral("Заказ")),
              [](QWidget &) { ClickCloseButton(*Form1); });
    walk.Start();
    DesignerMain({});
    EXPECT_TRUE(walk.Finished()) << walk.Failure().toStdString();
    EXPECT_TRUE(asked);
}

} // namespace
