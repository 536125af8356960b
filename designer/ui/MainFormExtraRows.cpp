// The priced extra records follow the open document's additional items, so that the documents
// print the counts of its sills, drips, nets, extra profiles and sill end caps.
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/PricedExtraRows.h"

void TForm1::FillExtraRows()
{
    State.PricedExtras = SelDopsWindow ? PricedExtraRows(*SelDopsWindow) : QList<TPricedExtra>();
}
