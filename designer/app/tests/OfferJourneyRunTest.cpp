// A user's day with offers in the running designer on the demo copy: an offer for the demo dealer
// designed, stored and opened again; the exchange file of the demo order opened as an offer, given
// a product and saved into that order.
#include "designer/app/tests/OfferAnswers.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/CustInfoFull.h"
#include "designer/orders/forms/FileSrch.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/orders/forms/SelVarSaveFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace offer_answers;
using vh::ui::ScriptedUi;

constexpr int32_t DemoOrderId = 9001;

// What the main window shows of the open document.
struct Seen {
    bool offerOpen = false;
    QString caption, number;
    QList<int32_t> positions; // in number order
};

Seen seen(TForm1 &form)
{
    Seen s;
    s.offerOpen = form.State.OfferOpen;
    s.caption = form.windowTitle();
    s.number = form.State.OrderNumber;
    for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
        s.positions << w->PosNumber;
    return s;
}

// The order list answered with the demo order.
void chooseDemoOrder(ScriptedUi &ui)
{
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        ASSERT_TRUE(qobject_cast<TOpenWinDlg *>(form));
        ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), DemoOrderId));
    });
}

class OfferJourneyRunTest : public RunningDesigner {};

} // namespace

TEST_F(OfferJourneyRunTest, AnOfferFromItsFirstPositionIntoTheDemoOrder)
{
    QTemporaryDir files;
    const QString exchange = files.filePath(QStringLiteral("1001-1.vhobp"));
    ScriptedUi ui;
    Seen designed, reopened, fromFile, intoOrder;
    QStringList proposals;
    int32_t products = -1, orderId = 0;
    EXPECT_EQ(
        run(ui,
            [&](TForm1 &form) {
                form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                // "Предложение" > "Создать" for the demo dealer with its first position; a second
                // one through "Позиция" > "Создать".
                bool markupBoxShown = false;
                chooseCustomer(ui, QString(), markupBoxShown);
                acceptNewWindow(ui, 1);
                form.Action(QStringLiteral("CommProp"))->trigger();
                // Its sizes were typed in: the next position may follow.
                if (TForm2 *first = form.ListFrm->FindByNumber(1)) {
                    first->SetArcToolsEnabled(true);
                    for (TMainFrame *frame : first->BlockManager->Frames())
                        frame->HorzSizesKnown = frame->VertSizesKnown = true;
                }
                acceptNewWindow(ui, 2);
                form.Action(QStringLiteral("N9"))->trigger();
                designed = seen(form);

                // "Сохранить как..." > "Как предложение", numbered and named in the offer information.
                ui.answerModal(vh::ui::mrOk, [](QObject *f) { ASSERT_TRUE(qobject_cast<TSelVarSaveFrm *>(f)); });
                ui.answerModal(vh::ui::mrOk, [](QObject *f) {
                    auto *info = qobject_cast<TfmCustInfoFull *>(f);
                    ASSERT_TRUE(info);
                    info->edNumber->setText(QStringLiteral("КП-1"));
                    info->edFIO->setText(QStringLiteral("Петров"));
                });
                ui.answer(vh::ui::IdOk);
                form.Action(QStringLiteral("miSaveCommPropAs"))->trigger();
                proposals = committed("select trim(NUMBER), CUST_NAME, DEALER, WINS_P from PROPOSAL");

                // Closed, then "Предложение" > "Открыть" on the stored offer.
                form.Action(QStringLiteral("N22"))->trigger();
                ui.answerModal(vh::ui::mrOk);
                form.Action(QStringLiteral("OpenCommProp"))->trigger();
                reopened = seen(form);
                form.Action(QStringLiteral("N22"))->trigger();

                // The demo order opened with its two stored positions and written as an exchange
                // file, then closed.
                chooseDemoOrder(ui);
                form.Action(QStringLiteral("N10"))->trigger();
                ui.answerModal(vh::ui::mrOk, [&exchange](QObject *f) {
                    auto *dialog = qobject_cast<QFileDialog *>(f);
                    ASSERT_TRUE(dialog);
                    dialog->selectFile(exchange);
                });
                ui.answer(vh::ui::IdOk);
                form.Action(QStringLiteral("N85"))->trigger();
                // Leaving the order with fewer windows than it plans.
                ui.answer(vh::ui::IdYes);
                form.Action(QStringLiteral("N22"))->trigger();

                // "Предложение" > "Открыть из файла": the exchange file found in its folder.
                ui.answerModal(vh::ui::mrOk, [&files](QObject *f) {
                    auto *search = qobject_cast<TFileSrch *>(f);
                    ASSERT_TRUE(search);
                    search->Search(files.path(), 0);
                    ASSERT_EQ(search->tvFiles->rowCount(), 1);
                    search->tvFiles->selectRow(0);
                });
                form.Action(QStringLiteral("miCommFileOpen"))->trigger();
                fromFile = seen(form);

                // A product for its position, then "Сохранить как..." > "Как заказ" into the demo order.
                saveProductPresets({productPreset(QStringLiteral("Белое"), 1)});
                if (TForm2 *position = form.ListFrm->FindByNumber(1)) {
                    position->PositionButton->GoToPosition();
                    chooseProduct(ui, 0);
                    form.Action(QStringLiteral("miAddProduct"))->trigger();
                    products = int32_t(position->ProductButtons.size());
                }
                ui.answerModal(vh::ui::mrYes);
                chooseDemoOrder(ui);
                // The order's designed windows give way to the offer's.
                ui.answer(vh::ui::IdOk);
                form.Action(QStringLiteral("miSaveCommPropAs"))->trigger();
                intoOrder = seen(form);
                orderId = form.State.OrderId;
            }),
        0);
    QStringList texts;
    for (const vh::ui::MessageRequest &m : ui.messages())
        texts << m.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Данные сохранены в базе."),
                                  QStringLiteral("Файл ") + exchange + QStringLiteral(" для заказа №1001/1 сохранен"),
                                  QStringLiteral("Количество спроектированных окон меньше требуемого по заказу! Вы "
                                                 "действительно хотите выйти из заказа?"),
                                  QStringLiteral("Выбранный заказ №1001/1 имеет спроектированные окна!\r\n Изменить "
                                                 "содержание заказа?")}))
        << texts.join(u'\n').toStdString();

    EXPECT_TRUE(designed.offerOpen);
    EXPECT_EQ(designed.positions, (QList<int32_t>{1, 2}));
    EXPECT_EQ(proposals, QStringList{QStringLiteral("КП-1|Петров|1|2")});
    EXPECT_TRUE(reopened.offerOpen);
    EXPECT_EQ(reopened.caption, QStringLiteral("Коммерческое предложение - КП-1 (Петров)"));
    EXPECT_EQ(reopened.positions, (QList<int32_t>{1, 2}));

    EXPECT_TRUE(fromFile.offerOpen);
    EXPECT_EQ(fromFile.caption, QStringLiteral("Коммерческое предложение - 1001-1.vhobp"));
    EXPECT_EQ(fromFile.number, QStringLiteral("1001/1"));
    EXPECT_EQ(fromFile.positions, (QList<int32_t>{1, 2}));
    EXPECT_EQ(products, 1);

    EXPECT_FALSE(intoOrder.offerOpen);
    EXPECT_EQ(intoOrder.caption, QStringLiteral("Заказ № 1001/1"));
    EXPECT_EQ(orderId, DemoOrderId);
    EXPECT_EQ(committed("select POS, count(*) from WINS where \"ORDER\" = 9001 group by POS"),
              (QStringList{"1|1", "2|2"}));
}
