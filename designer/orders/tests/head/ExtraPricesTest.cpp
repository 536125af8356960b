/*
 * Checks how the extra prices of an order are replaced or cleared, and when the user is asked
 * first. Each case fills a fresh price record, queues the answers to the expected questions, calls
 * UpdateDeliveryPrice or ResetServicePrice, and then compares the computed amount, the user's
 * amount and the manual flag. The number of messages shown must equal the number of queued
 * answers, so a case without answers also proves that no question appeared.
 */
#include "designer/orders/head/ExtraPrices.h"

#include "platform/ui/testing/ScriptedUi.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

using vh::ui::IdNo;
using vh::ui::IdYes;

// A record whose delivery, lift and loading hold a manual price and computed amounts.
struct PriceFixture {
    // Must stay declared before price: members are initialised in declaration order, and price is
    // built from the pointer into these bytes.
    QByteArray bytes{TPriceStruct::Size, '\0'};
    TPriceStruct price{bytes.data()};

    explicit PriceFixture(bool manual)
    {
        for (auto [kons, user, flag] :
             {std::tuple{TPriceAmount::delivery_kons, TPriceAmount::delivery, TPriceFlag::is_change_delivery},
              std::tuple{TPriceAmount::floor_kons, TPriceAmount::floor, TPriceFlag::is_change_floor},
              std::tuple{TPriceAmount::charge_kons, TPriceAmount::charge, TPriceFlag::is_change_charge}}) {
            // The computed and the user's amount differ from each other and from zero, so a case
            // can tell a kept, a cleared and a swapped value apart. They are set even without the
            // manual flag, which makes clearing visible in those cases too.
            price.Set(kons, 10);
            price.Set(user, 25);
            price.Set(flag, manual);
        }
    }
};

} // namespace

TEST(ExtraPrices, DeliveryFollowsOwnTransportAndTheDistrict)
{
    struct Case {
        const char *what;
        bool manual;
        bool ownCar;
        // The delivery price of the district, or empty when there is none. Own transport wins over
        // it: with 40 given and no manual price, the computed amount still ends at 0.
        std::optional<double> district;
        std::vector<int> answers; // one per question asked
        // The amounts expected afterwards. Yes on a manual 25 with a district price of 40 gives 40
        // and 0, while No leaves 10 and 25 with the flag still set.
        float kons, user;
        bool flag;
    } cases[] = {
        {"own transport, manual price, No keeps it", true, true, std::nullopt, {IdNo}, 10, 25, true},
        {"own transport, manual price, Yes clears it", true, true, std::nullopt, {IdYes}, 0, 0, false},
        {"own transport without a manual price", false, true, 40, {}, 0, 0, false},
        {"a district without a manual price", false, false, 40, {}, 40, 0, false},
        {"a district with a manual price, Yes", true, false, 40, {IdYes}, 40, 0, false},
        {"a district with a manual price, No", true, false, 40, {IdNo}, 10, 25, true},
        {"no district clears without asking", true, false, std::nullopt, {}, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PriceFixture fixture(c.manual);
        vh::ui::ScriptedUi scripted;
        for (int answer : c.answers)
            scripted.answer(answer);
        UpdateDeliveryPrice(fixture.price, c.ownCar, c.district);
        EXPECT_EQ(fixture.price.Get(TPriceAmount::delivery_kons), c.kons);
        EXPECT_EQ(fixture.price.Get(TPriceAmount::delivery), c.user);
        EXPECT_EQ(fixture.price.Get(TPriceFlag::is_change_delivery), c.flag);
        // An assertion, not an expectation, because the next step reads the first message and
        // needs it to exist.
        ASSERT_EQ(scripted.messages().size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(scripted.messages()[0].text.toStdString(),
                      "За доставку назначена цена.\nПодставить цену автоматически?");
        }
    }
}

TEST(ExtraPrices, LiftAndLoadingAskOnlyWhenAnOrderIsEdited)
{
    struct Case {
        const char *what;
        TExtraService service;
        bool newOrder;
        // Matters for a new order: with an offer open its manual price survives, otherwise it is
        // cleared, and neither way asks.
        bool offerOpen;
        bool manual;
        std::vector<int> answers;
        // True when both amounts and the flag must end at zero. An edited order without a manual
        // price reaches this with no question.
        bool cleared;
        const char *question;
    } cases[] = {
        {"new order clears loading without a question", TExtraService::Loading, true, false, true, {}, true, ""},
        {"new order from an offer keeps the offer's prices", TExtraService::Loading, true, true, true, {}, false, ""},
        {"edited order, manual loading price, No",
         TExtraService::Loading,
         false,
         false,
         true,
         {IdNo},
         false,
         "За погрузку назначена цена. Удалить введенную цену?"},
        {"edited order, manual lift price, Yes",
         TExtraService::Lift,
         false,
         false,
         true,
         {IdYes},
         true,
         "За подъем назначена цена.\nУдалить введенную цену?"},
        {"edited order without a manual price", TExtraService::Lift, false, false, false, {}, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PriceFixture fixture(c.manual);
        vh::ui::ScriptedUi scripted;
        for (int answer : c.answers)
            scripted.answer(answer);
        ResetServicePrice(fixture.price, c.service, c.newOrder, c.offerOpen);
        // The service selects which three fields are examined, so one table can serve both lift
        // and loading.
        const bool lift = c.service == TExtraService::Lift;
        const TPriceAmount kons = lift ? TPriceAmount::floor_kons : TPriceAmount::charge_kons;
        const TPriceAmount user = lift ? TPriceAmount::floor : TPriceAmount::charge;
        const TPriceFlag flag = lift ? TPriceFlag::is_change_floor : TPriceFlag::is_change_charge;
        EXPECT_EQ(fixture.price.Get(kons), c.cleared ? 0 : 10);
        EXPECT_EQ(fixture.price.Get(user), c.cleared ? 0 : 25);
        // An untouched record must keep the flag it was built with, not merely a set one.
        EXPECT_EQ(fixture.price.Get(flag), c.cleared ? false : c.manual);
        ASSERT_EQ(scripted.messages().size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(scripted.messages()[0].text.toStdString(), c.question);
        }
        // The other items are left alone.
        EXPECT_EQ(fixture.price.Get(TPriceAmount::delivery), 25);
    }
}
