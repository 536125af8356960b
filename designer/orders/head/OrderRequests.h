#pragma once
#include "designer/orders/head/OrderHeadState.h"
#include "libs/capacitygate/OrderCharacteristics.h"

#include <functional>

class TiXmlElement;

// The order's part of the synchronisation requests "CreateOrder", "UpdateOrder" and the
// calendar's "ShowMonth".

// The header and row sizes the server expects, whatever the in-memory record's are.
inline constexpr int32_t SyncOrdDescrSize = 16;
inline constexpr int32_t SyncOrdDescrRowSize = 18;

// Appends the order's Arguments; record is the order's characteristics (null: no rows).
void BuildOrderXml(const TOrderHeadValues &values, const TOrdDescr *record, TiXmlElement *arguments);
// Appends the element OrdDescr for record (null: no rows).
void WriteOrdDescr(const TOrdDescr *record, TiXmlElement *parent);

// The answer of "CreateOrder": the trimmed Number of results handed to store; an empty one is
// refused with "Получен пустой номер заказа.".
bool TakeCreatedNumber(const TiXmlElement *results, const std::function<void(const QString &)> &store);
// The answer of "UpdateOrder", accepted as it is.
bool AcceptAnswer();

// The two requests with the waiting cursor, restored on every way out; true when the server
// accepted (and, for a new order, gave a number, handed to store).
bool CreateOrderRequest(const std::function<void(TiXmlElement *)> &arguments,
                        const std::function<void(const QString &)> &store);
bool UpdateOrderRequest(const std::function<void(TiXmlElement *)> &arguments);
