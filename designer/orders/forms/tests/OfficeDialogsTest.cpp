/*
 * Exercises the customer, reminder and currency rate dialogs against a database with a known
 * category tree. Input goes through the widgets, and the outcome is read from other widgets, from
 * the recorded messages or from the tables. Nested dialogs run modally, so their handlers are
 * queued with ui.answerModal before the call that opens them, and the handler plays the user while
 * the dialog is open. A recording plug-in host shows when the customer dialog binds a module and
 * when it lets go of it.
 */
#include "designer/data/ModulePlugIns.h"
#include "designer/orders/forms/CommOrdInfoFrm.h"
#include "designer/orders/forms/CurrencyRate.h"
#include "designer/orders/forms/CustInfoFrm.h"
#include "designer/orders/forms/MesMngr.h"
#include "designer/orders/forms/tests/CategoryTreeItemNamed.h"
#include "designer/orders/tests/office/OfficeFixture.h"
#include "platform/text/DateDouble.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Binds a module to the customer dialog's panel when told to, and records what it was asked.
class PanelPlugIns : public TModulePlugIns {
public:
    explicit PanelPlugIns(bool binds) : Binds(binds) {}
    // The order form/component/panel is fixed here because the test compares the joined text. The
    // returned value alone decides whether the dialog shows its panel.
    bool AttachToForm(QObject *, const QString &formClass, const QString &component, const QString &panel) override
    {
        Asked << formClass + "/" + component + "/" + panel;
        return Binds;
    }
    bool AttachToOrderForm(QObject *) override { return false; }
    // Counts rather than flags, so that a second detach would be noticed as well.
    void DetachFromForm(QObject *) override { ++Detached; }
    void Apply(int32_t) override {}
    void OpenStageData(int32_t) override {}
    void SaveStageData(int32_t) override {}
    void GetPriceData(QVector<TPriceItem> &) override {}
    void GetPropData(vh::bin::BinaryWriter &) override {}
    bool SetPropData(vh::bin::BinaryReader &) override { return true; }

    bool Binds;
    QStringList Asked;
    int Detached = 0;
};

// The categories "Дилеры" (enabled) with "Окна Юг" and "Окна Север", and the disabled "Архив"
// with "Старый клиент".
class OfficeDialogsTest : public vh::test::OfficeFixture {
protected:
    void SetUp() override
    {
        OfficeFixture::SetUp();
        // The second value is the parent's id and the fourth the enabled flag. "Старый клиент" is
        // enabled under a disabled parent, which separates a category's own state from its
        // parent's.
        replaceCategories({{10, 0, 1, 1, "Дилеры"},
                           {11, 10, 2, 1, "Окна Север"},
                           {12, 10, 1, 1, "Окна Юг"},
                           {20, 0, 2, 0, "Архив"},
                           {21, 20, 1, 1, "Старый клиент"}});
    }

    static QString currentText(const QTreeWidget &tree)
    {
        // The placeholder lets a missing selection be compared like a name and cannot be confused
        // with a category of the fixture.
        return tree.currentItem() ? tree.currentItem()->text(0) : QStringLiteral("<none>");
    }
};

TEST_F(OfficeDialogsTest, CustomerSearchSelectsTheFirstMatchOrMarksTheFieldRed)
{
    PanelPlugIns plugIns(false);
    TCustInfoFrm form(nullptr, base->Tr1, &plugIns);
    // Setting the customer by id moves the tree, and the name and contact person follow from the
    // selected row.
    form.SetCustomer(11);
    EXPECT_EQ(currentText(*form.tvDealers), "Окна Север");
    EXPECT_EQ(form.edDealerName->text(), "Окна Север");
    EXPECT_EQ(form.edKont->text(), "Лицо 11");

    // The search ignores case and matches inside the name: "ЮГ" finds "Окна Юг". The selection it
    // makes must not write the full name back into the field, or the user's typing would be
    // overwritten.
    form.edDealerName->setText("ЮГ");
    EXPECT_EQ(currentText(*form.tvDealers), "Окна Юг");
    EXPECT_EQ(form.edDealerName->text(), "ЮГ") << "the typed text stays";
    EXPECT_EQ(form.GetCustomer(), 12);
    EXPECT_EQ(form.edAddress->text(), "Адрес 12");
    EXPECT_EQ(form.edPhone->text(), "Тел 12");
    EXPECT_NE(form.edDealerName->palette().color(QPalette::Base), TCustInfoFrm::NoMatchColor);

    // Without a match the selection is dropped, so an earlier customer cannot be accepted by
    // mistake. The text is selected, so the next key replaces it.
    form.edDealerName->setText("xyz");
    EXPECT_EQ(currentText(*form.tvDealers), "<none>");
    EXPECT_EQ(form.edDealerName->palette().color(QPalette::Base), TCustInfoFrm::NoMatchColor);
    EXPECT_EQ(form.edDealerName->selectedText(), "xyz");
    // Queued before the click, since OK raises its message box inside click(). The result of 0
    // then shows that the dialog was not finished.
    ui.answer(vh::ui::IdOk);
    form.btOK->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Выберите категорию заказчика!");
    EXPECT_EQ(form.result(), 0);

    // An empty field is no failed search, so the mark has to go away.
    form.edDealerName->clear();
    EXPECT_NE(form.edDealerName->palette().color(QPalette::Base), TCustInfoFrm::NoMatchColor);
}

TEST_F(OfficeDialogsTest, OnlyAnActiveCategoryIsAccepted)
{
    struct Case {
        const char *node;
        QString message; // empty: accepted
    };
    // What counts is the chosen category's own state: "Старый клиент" passes although its parent
    // "Архив" is refused. The root "Заказчики" is refused like an inactive category.
    const std::vector<Case> cases{{"Заказчики", "Выбрана неактивная категория."},
                                  {"Архив", "Выбрана неактивная категория."},
                                  {"Старый клиент", ""},
                                  {"Окна Юг", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        // No plug-in host is given here, so the dialog also has to open and accept without one.
        TCustInfoFrm form(nullptr, base->Tr1, nullptr);
        // Selecting in the tree fills the name field, the opposite direction of the search by
        // typing.
        form.tvDealers->setCurrentItem(itemNamed(*form.tvDealers, c.node));
        EXPECT_EQ(form.edDealerName->text(), c.node);
        const int before = ui.messages().size();
        if (!c.message.isEmpty())
            ui.answer(vh::ui::IdOk);
        form.btOK->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(form.result(), vh::ui::mrOk);
            EXPECT_EQ(ui.messages().size(), before);
        } else {
            EXPECT_EQ(form.result(), 0);
            ASSERT_EQ(ui.messages().size(), before + 1);
            EXPECT_EQ(ui.messages().back().text, c.message);
        }
    }
}

TEST_F(OfficeDialogsTest, TheAddressPanelShowsOnlyWhenAModuleBindsAndTheReadinessDateGoesThroughTheDialog)
{
    for (bool binds : {false, true}) {
        PanelPlugIns plugIns(binds);
        {
            // The inner scope destroys the form before the detach count is read, while plugIns
            // outlives it because the form keeps calling it until then.
            TCustInfoFrm form(nullptr, base->Tr1, &plugIns);
            // isHidden is used because the form is never shown: isVisible would be false for its
            // panel in both rounds.
            EXPECT_EQ(!form.pnAddress->isHidden(), binds);
            EXPECT_EQ(plugIns.Asked, QStringList{"TFNewOrder2Full/pnAddress/pnAddress"});
            form.SetMakeDate(QDate(2024, 5, 6));
            // The handler runs while the nested dialog is open. It first sees the date passed in,
            // then changes it, and the mrOk that ends the dialog is what brings 1 June back to the
            // form.
            ui.answerModal(vh::ui::mrOk, [](QObject *dialog) {
                auto *info = qobject_cast<TCommOrdInfoFrm *>(dialog);
                ASSERT_TRUE(info);
                EXPECT_EQ(info->GetMakeDate(), QDate(2024, 5, 6));
                info->SetMakeDate(QDate(2024, 6, 1));
            });
            form.btOtherInf->click();
            EXPECT_EQ(form.GetMakeDate(), QDate(2024, 6, 1));
        }
        // One detach is expected in both rounds, even when AttachToForm returned false.
        EXPECT_EQ(plugIns.Detached, 1);
    }
}

TEST_F(OfficeDialogsTest, RemindersAreAddedWithTheirDateAndWrittenOnlyByOk)
{
    // One form serves every ShowFor below, so leftovers from one showing would be seen in the
    // next.
    TMesMngr form(nullptr, base->Tr1, base->TrW);
    // A new reminder starts without a date; ticking the box enables the date field and puts today
    // into it. The helper checks this for each reminder it adds, so it must be called while the
    // dialog is open.
    const auto addReminder = [&form](const QString &text, bool remind) {
        form.cxButton3->click();
        EXPECT_FALSE(form.cxCheckBox1->isChecked());
        EXPECT_FALSE(form.cxDBDateEdit1->isEnabled());
        form.cxDBMemo1->setPlainText(text);
        if (remind) {
            form.cxCheckBox1->click();
            EXPECT_TRUE(form.cxDBDateEdit1->isEnabled());
            EXPECT_EQ(form.cxDBDateEdit1->date(), QDate::currentDate());
        }
    };
    // The first showing adds a reminder and leaves with Cancel. The table must stay empty, so
    // nothing may be written at the time of adding.
    ui.answerModal(vh::ui::mrCancel, [&](QObject *) {
        addReminder("Не сохранять", false);
        form.cxButton2->click();
    });
    EXPECT_EQ(form.ShowFor(ReminderLink::GlassUnit, 9), vh::ui::mrCancel);
    EXPECT_TRUE(rows("select MES from MESSAGES").isEmpty());

    ui.answerModal(vh::ui::mrOk, [&](QObject *) {
        EXPECT_EQ(form.Data.Messages.recordCount(), 0) << "what was not saved is gone";
        addReminder("Заменить стекло", true);
        // This reminder gets a date and loses it again on the next line, which must store 0 rather
        // than today's date.
        addReminder("Без даты", true);
        form.cxCheckBox1->click(); // off again: no date
        EXPECT_FALSE(form.cxDBDateEdit1->isEnabled());
        form.cxButton1->click();
    });
    EXPECT_EQ(form.ShowFor(ReminderLink::GlassUnit, 9), vh::ui::mrOk);
    // Dates are stored as numbers, so the expected text goes through the same conversion as the
    // column.
    const QString today = QString::number(vh::text::dateToDouble(QDate::currentDate()));
    // Each row reads as link kind, link id, text and date. GlassUnit is stored as 3, and the
    // sorting by text puts "Без даты" first.
    EXPECT_EQ(rows("select LNK_TP, LINK, MES, DT_TM from MESSAGES order by MES"),
              QStringList({"3 9 Без даты 0", "3 9 Заменить стекло " + today}));

    // Another object's dialog shows none of them; moving between rows follows their dates.
    ui.answerModal(vh::ui::mrCancel, [&](QObject *) { EXPECT_EQ(form.Data.Messages.recordCount(), 0); });
    form.ShowFor(ReminderLink::Order, 9);
    ui.answerModal(vh::ui::mrCancel, [&](QObject *) {
        ASSERT_EQ(form.Data.Messages.recordCount(), 2);
        // Moving through the records alone must refresh both the text and the check box. Only
        // "Заменить стекло" kept its date, so only there may the box be ticked.
        for (form.Data.Messages.first(); !form.Data.Messages.eof(); form.Data.Messages.next())
            EXPECT_EQ(form.cxCheckBox1->isChecked(), form.cxDBMemo1->toPlainText() == "Заменить стекло")
                << form.cxDBMemo1->toPlainText().toStdString();
    });
    form.ShowFor(ReminderLink::GlassUnit, 9);
}

TEST_F(OfficeDialogsTest, RateEditorShowsVisibleCurrenciesAndItsDateChoicesExcludeEachOther)
{
    TFCurrencyRate form(nullptr, base->Tr1, base->TrW, users.get());
    // FormShow is called directly, so the lists are filled without showing the window.
    form.FormShow();
    QStringList captions;
    for (int i = 0; i < form.gdCurList->model()->columnCount(); ++i)
        captions << form.gdCurList->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"Дата", "Рубль", "Доллар США", "Евро"}));
    EXPECT_EQ(form.gdCurList->model()->rowCount(), 2);
    // Three rows match the three currency columns above, which stand beside the date column.
    EXPECT_EQ(form.gdCur->model()->rowCount(), 3);

    EXPECT_TRUE(form.chDate->isChecked());
    EXPECT_FALSE(form.pnPeriod->isEnabled());
    // The two boxes act like radio buttons: ticking one clears the other and swaps which panel is
    // enabled.
    form.chPeriod->click();
    EXPECT_FALSE(form.chDate->isChecked());
    EXPECT_TRUE(form.pnPeriod->isEnabled());
    EXPECT_FALSE(form.pnDate->isEnabled());
    form.chDate->click();
    EXPECT_FALSE(form.chPeriod->isChecked());
    EXPECT_FALSE(form.pnPeriod->isEnabled());
}

TEST_F(OfficeDialogsTest, APeriodStartingAfterItsEndReopensTheCalendarJustClosed)
{
    TFCurrencyRate form(nullptr, base->Tr1, base->TrW, users.get());
    form.show();
    form.FormShow();
    form.chPeriod->click();
    // The calendar is a popup with a window of its own, so its window is asked, not the date
    // field.
    const auto calendarShown = [](QDateEdit *edit) { return edit->calendarWidget()->window()->isVisible(); };
    // Hiding both popups first makes sure that a calendar seen afterwards was opened by the
    // handler under test.
    const auto closeCalendars = [&form] {
        for (QDateEdit *edit : {form.dteFrom, form.dteTo})
            edit->calendarWidget()->window()->hide();
    };
    form.dteFrom->setDate(QDate(2024, 3, 5));
    closeCalendars();
    form.dteToPropertiesCloseUp(); // the end still empty: nothing
    EXPECT_FALSE(calendarShown(form.dteTo));
    // The period now runs from 5 to 1 March. The end's calendar was the one closed last, so it
    // alone opens again for a correction.
    form.dteTo->setDate(QDate(2024, 3, 1));
    closeCalendars();
    form.dteToPropertiesCloseUp();
    EXPECT_TRUE(calendarShown(form.dteTo));
    EXPECT_FALSE(calendarShown(form.dteFrom));
    closeCalendars();
    // 5 to 9 March is in order, so closing the start's calendar leaves it closed.
    form.dteTo->setDate(QDate(2024, 3, 9));
    form.dteFromPropertiesCloseUp(); // in order: nothing
    EXPECT_FALSE(calendarShown(form.dteFrom));
}

} // namespace
