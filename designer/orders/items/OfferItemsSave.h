#pragma once
#include "designer/orders/offers/OfferItemRecords.h"

#include <QList>

class TSelDopsStore;

// The store's lines as an offer file keeps them: the nets apart, every other line in the store's
// order, a constructed line followed by its component rows. The current line stays current.
void CollectOfferItems(TSelDopsStore &store, QList<TOfferItemRecord> &items, QList<TOfferNetRecord> &nets);
