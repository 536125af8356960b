// A new profile price on its way: the catalog computes it, the designer's re-price of the order
// shows it, and the dealer tool carries it in a dealer package to a dealer's database, where the
// same order re-priced comes to the same totals.
#include "dealersync/CustInfoForm.h"
#include "dealersync/FilterForm.h"
#include "dealersync/MainForm.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/Registry.h"
#include "tests/journeys/CatalogStepRun.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t DemoOrder = 9001;
// The demo's PVC frame "Рама 70": purchase 210.50, sale 315.75 (its cost group's factor 1.5).
constexpr int32_t PvcSystem = 1, FrameProfile = 1;
constexpr double SaleFactor = 1.2;

// What the designer shows of the order after "Полный перерасчет цены".
struct Repriced {
    double total = 0;                  // the order's sale total of its positions
    QList<double> prices;              // each construction's price, in position order
    QList<double> frameLengths;        // each construction's length of frame profile, mm
    int32_t windows = 0;
    QStringList messages;
};

class CatalogJourneyTest : public RunningDesigner {
protected:
    // "Заказ" > "Открыть" with 1001/1 chosen in the order list, then "Полный перерасчет цены".
    static Repriced openAndReprice(TForm1 &form, ScriptedUi &ui)
    {
        ui.answerModal(vh::ui::mrOk, [](QObject *) {
            ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), DemoOrder));
        });
        form.Action(QStringLiteral("N10"))->trigger();
        form.Action(QStringLiteral("miRecalcPrice"))->trigger();
        Repriced r;
        r.total = form.State.OrderTotal;
        for (TForm2 *window = form.ListFrm->FirstByNumber(); window; window = form.ListFrm->NextByNumber()) {
            ++r.windows;
            for (TMainFrame *frame : window->BlockManager->Frames()) {
                double length = 0;
                for (const TImpost *bar : frame->Bars)
                    if (bar->ProfId == FrameProfile)
                        length += bar->GetStoredLength();
                r.prices << frame->GetPrice();
                r.frameLengths << length;
            }
        }
        for (const vh::ui::MessageRequest &m : ui.messages())
            r.messages << m.text;
        return r;
    }

    Repriced designerReprice()
    {
        ScriptedUi ui;
        Repriced r;
        EXPECT_EQ(run(ui, [&](TForm1 &form) { r = openAndReprice(form, ui); }), 0);
        return r;
    }

    // The dealer tool on the database, its settings the shipped ones, in a folder of its own.
    std::unique_ptr<vh::dealersync::TForm1> dealerTool(const QString &databasePath)
    {
        vh::win::Registry registry;
        EXPECT_TRUE(registry.OpenKey("\\SOFTWARE\\Orvell", true));
        registry.WriteString("DataBase", databasePath);
        const QString folder = dir.filePath("dealersync");
        QDir().mkpath(folder);
        QFile::remove(folder + "/dealerpack.xml");
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("ORV_SOURCE_DIR") + "/dealersync/dealerpack.xml",
                                folder + "/dealerpack.xml"));
        auto tool = std::make_unique<vh::dealersync::TForm1>();
        EXPECT_TRUE(tool->FormCreate({}, folder + "/dealersync"));
        return tool;
    }

    QString salePrice(const QString &databasePath)
    {
        const QString own = database;
        database = databasePath;
        const QStringList rows =
            committed(QStringLiteral("select cast(COST_PROD as varchar(20)) from PROFILE where ID = %1").arg(FrameProfile));
        database = own;
        return rows.value(0);
    }
};

TEST_F(CatalogJourneyTest, ANewProfilePriceReachesTheOrderAndTheDealersDatabase)
{
    // MANAGER's order 1001/1 holds two PVC positions, the second of two windows.
    const Repriced before = designerReprice();
    ASSERT_EQ(before.windows, 2);
    EXPECT_TRUE(before.messages.isEmpty()) << before.messages.join('|').toStdString();
    ASSERT_EQ(before.prices.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(before.prices[i], 0) << i;
        ASSERT_GT(before.frameLengths[i], 0) << i;
    }

    // The dealer's database: the same order, the reference data as they were.
    const QString dealerDatabase = dir.filePath("dealer.fdb");
    ASSERT_TRUE(QFile::copy(database, dealerDatabase));

    // The catalog: "Материалы" of the PVC system, the frame selected, "Рассчитать цену продажи"
    // with the factor 1.2.
    ASSERT_EQ(runCatalogStep({QStringLiteral("price"), QString::number(PvcSystem), QString::number(FrameProfile),
                              QString::number(SaleFactor)}),
              0);
    EXPECT_EQ(salePrice(database), "378.9000") << "315.75 x 1.2";

    // The designer's re-price shows it: the frame's lines by the factor, the order dearer by as much.
    const Repriced after = designerReprice();
    EXPECT_TRUE(after.messages.isEmpty()) << after.messages.join('|').toStdString();
    ASSERT_EQ(after.prices.size(), 2);
    // Each construction dearer by the same amount per millimetre of its frame profile, the price
    // rise per metre and its waste; the order total by their sum, the second position twice.
    QList<double> rises, perMillimetre;
    for (int i = 0; i < 2; ++i) {
        rises << after.prices[i] - before.prices[i];
        perMillimetre << rises[i] / before.frameLengths[i];
    }
    EXPECT_GT(perMillimetre[0], (378.90 - 315.75) / 1000);
    EXPECT_NEAR(perMillimetre[1], perMillimetre[0], 1e-5);
    EXPECT_NEAR(after.total - before.total, rises[0] + 2 * rises[1], 0.011);

    // The dealer tool exports the dealer's package and imports it into the dealer's database.
    const QString package = dir.filePath("1.vhsnc");
    {
        ScriptedUi ui;
        auto tool = dealerTool(database);
        tool->CustInfoFrm->SelectCustomer(1, true);
        tool->btnSelDealerClick();
        tool->ChooseSaveFile = [&](QWidget *, const QString &) { return package; };
        // The profile systems may be narrowed: "Все".
        ui.answerModal(vh::ui::mrCancel, [](QObject *form) {
            EXPECT_TRUE(qobject_cast<vh::dealersync::TfrmFilter *>(form));
        });
        ui.answer(vh::ui::IdOk);
        tool->btnExportClick();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text.toStdString(), "Экспорт успешно завершен");
    }
    EXPECT_EQ(salePrice(dealerDatabase), "315.7500") << "before the import";
    {
        ScriptedUi ui;
        auto tool = dealerTool(dealerDatabase);
        tool->OpenPackage(package);
        ui.answer(vh::ui::IdOk);
        tool->Button2Click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text.toStdString(), "Импорт успешно завершен.");
    }
    EXPECT_EQ(salePrice(dealerDatabase), "378.9000");

    // The dealer's designer re-prices the same order to the same totals.
    const QString working = database;
    database = dealerDatabase;
    setRegistry("DataBase", database);
    const Repriced dealer = designerReprice();
    database = working; // the fixture removes the working copy; the dealer's goes with its folder
    EXPECT_TRUE(dealer.messages.isEmpty()) << dealer.messages.join('|').toStdString();
    EXPECT_EQ(dealer.windows, 2);
    EXPECT_EQ(dealer.prices, after.prices);
    EXPECT_DOUBLE_EQ(dealer.total, after.total);
}

} // namespace
