// A manager's day in the designer through the screen: real mouse and keyboard events on the
// widgets the user sees, found by their captions, on the demo database exactly as dbcreate makes
// it in the staged installation, with nothing prepared.
#include "designer/app/DesignerMain.h"
#include "tests/screen/ScreenInstallation.h"
#include "tests/screen/support/Captions.h"
#include "tests/screen/support/ScreenWalk.h"
#include "tests/screen/support/XInput.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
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

// Logs in as MANAGER and creates an order of one PVC window for Петров, shipped in ten days.
void LogInAndCreateOrder(TScreenWalk &walk, const QString &number)
{
    const QString login = QStringLiteral("Проверка пользователя");
    const QString order = QStringLiteral("Новый заказ");
    // Shipped in ten days, past the days the demo closes; the form puts the ready date before it.
    const QString shipped = QDate::currentDate().addDays(10).toString(QStringLiteral("dd.MM.yyyy"));
    walk.Then("login: the user", FieldIn(login, QStringLiteral("Пользователь")), TypeOver(QStringLiteral("MANAGER")))
        .Then("login: the password", FieldIn(login, QStringLiteral("Пароль")), TypeOver(QStringLiteral("any")))
        .Then("login: Вход", CaptionedIn(login, QStringLiteral("Вход")), ClickIt)
        .Then("main window: the tool button Создание заказа", Captioned(QStringLiteral("Создание заказа")), ClickIt)
        .Then("order form: Номер", FieldIn(order, QStringLiteral("Номер")), TypeOver(number))
        .Then("order form: Дилер", FieldIn(order, QStringLiteral("Дилер")), ClickIt)
        .Then("order form: the dealer Окна-Сервис in the list", ListItem(QStringLiteral("Окна-Сервис")),
              ClickListItem(QStringLiteral("Окна-Сервис")))
        .Then("order form: Дата отгрузки", FieldIn(order, QStringLiteral("Дата отгрузки")), TypeOver(shipped))
        .Then("order form: ФИО заказчика", FieldIn(order, QStringLiteral("ФИО заказчика")),
              TypeOver(QStringLiteral("Петров")))
        .Then("order form: one PVC window in the stage",
              []() -> QWidget * {
                  const TItemAt cell = CellOf(QStringLiteral("ПВХ"), QStringLiteral("Всего"));
                  return cell ? cell.View : nullptr;
              },
              [](QWidget &) {
                  ClickItem(CellOf(QStringLiteral("ПВХ"), QStringLiteral("Всего")), true);
                  Keys({QStringLiteral("ctrl+a")});
                  Type(QStringLiteral("1"));
                  Keys({QStringLiteral("Return")});
              })
        .Then("order form: the stage's parameters ...", CaptionedIn(order, QStringLiteral("...")), ClickIt)
        .ThenEach("order parameters: each value 1",
                  []() -> QWidget * {
                      QWidget *window = WindowTitled(QStringLiteral("Параметры заказа"));
                      return window && EmptyEditableCell(*window) ? window : nullptr;
                  },
                  [](QWidget &window) {
                      ClickItem(EmptyEditableCell(window), true);
                      Type(QStringLiteral("1"));
                      Keys({QStringLiteral("Return")});
                  })
        .Then("order parameters: OK", CaptionedIn(QStringLiteral("Параметры заказа"), QStringLiteral("OK")), ClickIt)
        .Then("order form: ОК", CaptionedIn(order, QStringLiteral("ОК")), ClickIt);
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

TEST_F(DayWalkScreenTest, AnOrderWithATwoSashWindowIsDrawnPricedSavedAndReopened)
{
    TScreenWalk walk(Picture("order-day"));
    LogInAndCreateOrder(walk, QStringLiteral("2001"));
    const QString parameters = QStringLiteral("Предварительные параметры окна");
    walk.Then("new window: the two-sash template, the second picture of Стандарт",
              PictureButtonOnPage(parameters, QStringLiteral("Стандарт"), 2), ClickIt)
        .Until("explore", [] { return false; });
    walk.Start();
    DesignerMain({});
    EXPECT_TRUE(walk.Finished()) << walk.Failure().toStdString();
}

} // namespace
