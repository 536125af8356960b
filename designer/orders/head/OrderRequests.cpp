/*
 * Turns an order head and its characteristics into child elements of a request's arguments, and
 * sends the create and update requests through SyncQuery. The request functions do not build the
 * XML themselves: the caller passes a callback that fills the arguments. The answer comes back
 * through a second callback, which for a new order hands the number to the caller's store
 * function.
 */
#include "designer/orders/head/OrderRequests.h"

#include "designer/orders/days/OrdDescrRecord.h"
#include "designer/orders/sync/SyncCursor.h"
#include "designer/orders/sync/SyncQuery.h"
#include "designer/orders/sync/SyncXml.h"

#include <tinyxml.h>

namespace {

// A material letter or function code travels as the decimal value of a signed byte.
int32_t SignedByte(uint8_t value) { return static_cast<int8_t>(value); }

} // namespace

void WriteOrdDescr(const TOrdDescr *record, TiXmlElement *parent)
{
    // Linking passes ownership to the parent element, so nothing created here is deleted by hand.
    auto *descr = new TiXmlElement("OrdDescr");
    parent->LinkEndChild(descr);
    // A record without a row array counts as empty too. The sizes and a CntRows of 0 are still
    // written, so the element is there in either case.
    const int32_t count = record && record->rows ? record->CntRows : 0;
    AddIntElement(descr, QStringLiteral("Size"), SyncOrdDescrSize);
    AddIntElement(descr, QStringLiteral("SizeRow"), SyncOrdDescrRowSize);
    AddIntElement(descr, QStringLiteral("CntRows"), count);
    for (int32_t i = 0; i < count; ++i) {
        const TOrdDescrRow &row = record->rows[i];
        auto *element = new TiXmlElement("Row");
        descr->LinkEndChild(element);
        AddTextElement(element, QStringLiteral("Name"), OrdDescrRowName(row));
        // The letter W goes out as 87, while a byte of 200 would go out as -56.
        AddIntElement(element, QStringLiteral("Mat"), SignedByte(static_cast<uint8_t>(row.Mat)));
        const int32_t workshop = row.WS;
        AddIntElement(element, QStringLiteral("WS"), workshop);
        AddIntElement(element, QStringLiteral("Func"), SignedByte(row.Func));
        const double value = row.Val;
        AddFloatElement(element, QStringLiteral("Val"), value);
    }
}

void BuildOrderXml(const TOrderHeadValues &values, const TOrdDescr *record, TiXmlElement *arguments)
{
    // A new order has no number to send yet; it arrives in the answer and is taken by
    // TakeCreatedNumber.
    if (!values.NewOrder) {
        AddTextElement(arguments, QStringLiteral("Number"), values.Number);
        AddIntElement(arguments, QStringLiteral("Pos"), values.Pos);
    }
    AddIntElement(arguments, QStringLiteral("Dealer"), values.ProvDeal);
    AddTextElement(arguments, QStringLiteral("Note1"), values.Note1);
    AddTextElement(arguments, QStringLiteral("Note2"), values.Note2);
    AddTextElement(arguments, QStringLiteral("Note3"), values.Note3);
    AddIntElement(arguments, QStringLiteral("IsWhite"), values.IsWhite ? 1 : 0);
    auto *winNums = new TiXmlElement("WinNums");
    arguments->LinkEndChild(winNums);
    for (const TStageWinNum &row : values.WinNums) {
        // The material letter itself is the element's name: a row P with 3 windows, 1 of them
        // non-standard, becomes an element P holding Cnt 3 and NS 1. The elements follow the order
        // of the rows.
        auto *material = new TiXmlElement(std::string(1, row.Material));
        winNums->LinkEndChild(material);
        AddIntElement(material, QStringLiteral("Cnt"), row.Count);
        AddIntElement(material, QStringLiteral("NS"), row.NonStandard);
    }
    // A date that is not set travels as 0, the same as an id of none.
    AddIntElement(arguments, QStringLiteral("MakeDate"), values.MakeDay.value_or(0));
    AddIntElement(arguments, QStringLiteral("UnloadDate"), values.UnloadDay.value_or(0));
    AddIntElement(arguments, QStringLiteral("ReadyTimeID"), values.ReadyPeriod);
    AddTextElement(arguments, QStringLiteral("FIO"), values.FIO);
    AddTextElement(arguments, QStringLiteral("KontaktData"), values.KontaktData);
    AddTextElement(arguments, QStringLiteral("KontaktNote"), values.KontaktNote);
    AddIntElement(arguments, QStringLiteral("IsOurCar"), values.OwnCar ? 1 : 0);
    AddIntElement(arguments, QStringLiteral("RegionID"), values.RegionId);
    AddTextElement(arguments, QStringLiteral("Address"), values.Address);
    AddIntElement(arguments, QStringLiteral("Floor"), values.FloorNumber());
    AddIntElement(arguments, QStringLiteral("Charge"), values.Loading ? 1 : 0);
    AddIntElement(arguments, QStringLiteral("DisCharge"), values.Unloading ? 1 : 0);
    AddTextElement(arguments, QStringLiteral("DeliveryTime"), values.DeliveryTime);
    AddIntElement(arguments, QStringLiteral("DeliveryTimeID"), values.UnloadPeriod);
    WriteOrdDescr(record, arguments);
}

bool TakeCreatedNumber(const TiXmlElement *results, const std::function<void(const QString &)> &store)
{
    const QString number = GetChildText(results, QStringLiteral("Number"));
    // The check comes before store, so the caller's function never sees an empty number.
    if (number.isEmpty()) {
        ShowSyncError(QStringLiteral("Получен пустой номер заказа."));
        return false;
    }
    store(number);
    return true;
}

bool AcceptAnswer() { return true; }

bool CreateOrderRequest(const std::function<void(TiXmlElement *)> &arguments,
                        const std::function<void(const QString &)> &store)
{
    // The scope has to be a named object: it then lives until the function returns and covers the
    // whole query, whereas an unnamed temporary would end at its own semicolon.
    const TSyncCursorScope cursor;
    // The callback holds store by reference, so it may run only while this call is still in
    // progress.
    return SyncQuery(
        QStringLiteral("CreateOrder"), [&store](TiXmlElement *results) { return TakeCreatedNumber(results, store); },
        arguments);
}

bool UpdateOrderRequest(const std::function<void(TiXmlElement *)> &arguments)
{
    const TSyncCursorScope cursor;
    // The results are dropped unread, so nothing in the answer's contents can turn the update into
    // a refusal.
    return SyncQuery(
        QStringLiteral("UpdateOrder"), [](TiXmlElement *) { return AcceptAnswer(); }, arguments);
}
