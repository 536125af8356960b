/*
 * Decides when automatic delivery and service prices replace those entered by hand. A manual price
 * is recognised by its change flag, and the user is asked before it is dropped, except on a new
 * order's service prices. Clear resets both amounts and the flag together.
 */
#include "designer/orders/head/ExtraPrices.h"

#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

namespace {

bool AskYes(const QString &question)
{
    return ShowMsg(question, vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes;
}

struct TServiceFields {
    TPriceAmount Kons;
    TPriceAmount User;
    TPriceFlag Changed;
    const char *Question;
};

TServiceFields FieldsOf(TExtraService service)
{
    switch (service) {
    case TExtraService::Lift:
        return {TPriceAmount::floor_kons, TPriceAmount::floor, TPriceFlag::is_change_floor,
                "За подъем назначена цена.\nУдалить введенную цену?"};
    case TExtraService::Loading:
        return {TPriceAmount::charge_kons, TPriceAmount::charge, TPriceFlag::is_change_charge,
                "За погрузку назначена цена. Удалить введенную цену?"};
    case TExtraService::Unloading:
        break;
    }
    // Unloading leaves the switch by break and gets its fields here, so the function returns a
    // value on every path.
    return {TPriceAmount::discharge_kons, TPriceAmount::discharge, TPriceFlag::is_change_discharge,
            "За разгрузку назначена цена. Удалить введенную цену?"};
}

void Clear(TPriceStruct price, const TServiceFields &fields)
{
    price.Set(fields.Kons, 0);
    price.Set(fields.User, 0);
    price.Set(fields.Changed, false);
}

// A manual delivery price stays unless the user lets the automatic one replace it.
bool ManualDeliveryKept(TPriceStruct price)
{
    // The flag is tested first, so no question appears when the price was not set by hand.
    return price.Get(TPriceFlag::is_change_delivery) &&
           !AskYes(QStringLiteral("За доставку назначена цена.\nПодставить цену автоматически?"));
}

} // namespace

void UpdateDeliveryPrice(TPriceStruct price, bool ownCar, std::optional<double> districtPrice)
{
    const TServiceFields delivery{TPriceAmount::delivery_kons, TPriceAmount::delivery, TPriceFlag::is_change_delivery,
                                  nullptr};
    if (ownCar || !districtPrice) {
        if (ownCar && ManualDeliveryKept(price))
            return;
        Clear(price, delivery);
        return;
    }
    if (ManualDeliveryKept(price))
        return;
    // Must come before the new amount is set, since it zeroes that same field. It also drops the
    // flag, so the next update replaces this automatic price without asking.
    Clear(price, delivery);
    price.Set(TPriceAmount::delivery_kons, static_cast<float>(*districtPrice));
}

void ResetServicePrice(TPriceStruct price, TExtraService service, bool newOrder, bool offerOpen)
{
    const TServiceFields fields = FieldsOf(service);
    // A new order never asks: its price is cleared, or kept untouched while an offer is open.
    if (newOrder) {
        if (!offerOpen)
            Clear(price, fields);
        return;
    }
    if (price.Get(fields.Changed) && !AskYes(QString::fromUtf8(fields.Question)))
        return;
    Clear(price, fields);
}
