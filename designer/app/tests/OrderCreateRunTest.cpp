// Creating an order in the running designer: "Заказ" > "Создать", the tool button and the order
// choice dialog's "Создать новый заказ" all go through the order form, and only its OK leaves an
// order in the database.
#include "designer/app/tests/NewOrderAnswers.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/ui/ListFrm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

class OrderCreateRunTest : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        prepareInstallation();
    }

    // MANAGER may create (10) and save (9) orders, as the demo says, unless mayCreate is false; the
    // production-day library checks the dates.
    void prepareInstallation(bool mayCreate = true)
    {
        QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/capacitygate.so", installFolder + "/capacitygate.so");
        if (!mayCreate)
            prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 10"});
    }

    // The orders of the database: "winorder number|designer order number|dealer|windows ordered".
    QStringList orders()
    {
        return committed(QStringLiteral("select trim(W.NUMBER) || '|' || trim(O.NUMBER) || '|' || O.DEALER || '|' || "
                                        "O.WIN_NUM from WINORDER W join STAGE S on S.ORDERID = W.ID "
                                        "join ORDERS O on O.MAN_ID = S.ID order by W.NUMBER, O.NUMBER"));
    }
    int count(const char *table)
    {
        return committed(QStringLiteral("select count(*) from %1").arg(table)).value(0).toInt();
    }
};

std::string orderCreationMessages(const ScriptedUi &ui)
{
    QStringList list;
    for (const vh::ui::MessageRequest &m : ui.messages())
        list << m.text;
    return list.join(u'|').toStdString();
}

} // namespace

// Each road to a new order, confirmed: the order, its stage and its designer order are stored
// under the typed number, the new order is open under that number and its first position is asked
// for at once (here declined).
TEST_F(OrderCreateRunTest, AConfirmedOrderFormLeavesTheNewOrderOpen)
{
    const struct {
        const char *name;
        const char *command;
        const char *messages;
    } roads[] = {
        {"Заказ > Создать", "N55", ""},
        {"tool button", "ToolButton17", ""},
        {"order choice", "N10", "Вы действительно хотите создать новый заказ?"},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        startAgain();
        writeSettledSettings();
        prepareInstallation();
        const int before = count("WINORDER");
        ScriptedUi ui;
        const bool viaChoice = QLatin1String(road.command) == QLatin1String("N10");
        const auto answers = [&] {
            if (viaChoice) {
                ui.answerModal(vh::ui::mrOk, [](QObject *object) {
                    auto *dialog = qobject_cast<TOpenWinDlg *>(object);
                    ASSERT_TRUE(dialog);
                    dialog->CreateNew->setChecked(true);
                    dialog->cxButton1->click();
                });
                ui.answer(vh::ui::IdYes); // "Вы действительно хотите создать новый заказ?"
            }
            answerNewOrderForm(ui,
                               {QStringLiteral("2001"), QStringLiteral("Окна-Сервис"), QStringLiteral("Иванов"), 2, 0, 1});
            ui.answerModal(vh::ui::mrCancel); // the first position
        };
        QString caption;
        int32_t openOrder = -1;
        bool document = false;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          answers();
                          form.Action(QLatin1String(road.command))->trigger();
                          caption = form.windowTitle();
                          openOrder = form.State.OrderId;
                          document = !form.State.NoDocument;
                      }),
                  0);
        EXPECT_EQ(orderCreationMessages(ui), road.messages);
        EXPECT_EQ(count("WINORDER"), before + 1);
        EXPECT_EQ(orders().last().toStdString(), "2001|2001/1|1|2");
        EXPECT_EQ(caption.toStdString(), "Заказ № 2001/1");
        EXPECT_TRUE(document);
        EXPECT_EQ(QString::number(openOrder),
                  committed("select O.ID from ORDERS O where trim(O.NUMBER) = '2001/1'").value(0));
    }
}

// Every way of leaving the order form but OK leaves no order, stage or designer order behind and
// no order open; a user without right 10 is refused before the form. Only "Нет" to the form's own
// question keeps the new order.
TEST_F(OrderCreateRunTest, AnOrderFormLeftWithoutOkLeavesNothing)
{
    const int rows = count("WINORDER"), stages = count("STAGE"), designer = count("ORDERS");
    const struct {
        const char *name;
        bool mayCreate;
        std::function<void(ScriptedUi &)> answers;
        const char *messages;
        int kept;
    } cases[] = {
        {"cancelled", true, [](ScriptedUi &ui) { ui.answerModal(vh::ui::mrCancel); }, "", 0},
        {"escape", true,
         [](ScriptedUi &ui) {
             ui.answerModal(vh::ui::mrCancel, [](QObject *form) { qobject_cast<TFNewOrder2Full *>(form)->reject(); });
         },
         "", 0},
        {"exit, delete", true,
         [](ScriptedUi &ui) {
             ui.answerModal(vh::ui::mrCancel,
                            [](QObject *form) { qobject_cast<TFNewOrder2Full *>(form)->bExit->click(); });
             ui.answer(vh::ui::IdYes);
         },
         "Удалить новый закaз?", 0},
        {"exit, keep", true,
         [](ScriptedUi &ui) {
             ui.answerModal(vh::ui::mrCancel, [](QObject *object) {
                 auto *form = qobject_cast<TFNewOrder2Full *>(object);
                 form->CBDealer->setCurrentIndex(form->CBDealer->findText(QStringLiteral("Окна-Сервис")));
                 form->DB1->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
                 form->bExit->click();
             });
             ui.answer(vh::ui::IdNo);
         },
         "Удалить новый закaз?", 1},
        {"no right", false, [](ScriptedUi &ui) { ui.answer(vh::ui::IdOk); }, "Нет прав на выполнение операции.", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        writeSettledSettings();
        prepareInstallation(c.mayCreate);
        ScriptedUi ui;
        bool document = true;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          c.answers(ui);
                          form.Action("N55")->trigger();
                          document = !form.State.NoDocument;
                      }),
                  0);
        EXPECT_EQ(orderCreationMessages(ui), c.messages);
        EXPECT_FALSE(document);
        EXPECT_EQ(count("WINORDER"), rows + c.kept);
        EXPECT_EQ(count("STAGE"), stages + c.kept);
        EXPECT_EQ(count("ORDERS"), designer + c.kept);
    }
}
