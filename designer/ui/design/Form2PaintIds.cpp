// The window's extra colours, paint and extra price as its constructions exchange them.
#include "designer/ui/design/Form2.h"
#include "designer/util/MoneyText.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// Passes the window's extra colour ids, gasket colour, paint text and extra price in and out.
// PaintColorIds and TakePaintIds use the same order of the four ids, so a change to one needs the
// same change in the other.
std::array<int32_t, 4> TForm2::PaintColorIds() const { return {ColDopWOTL, ColDopWOTLRal, ColDopWOTLZagl, ColDopUplt}; }

void TForm2::TakePaintIds(const int32_t (&ids)[4])
{
    ColDopWOTL = ids[0];
    ColDopWOTLRal = ids[1];
    ColDopWOTLZagl = ids[2];
    ColDopUplt = ids[3];
}

void TForm2::SetGasketColor(int32_t colorId, const QString &name)
{
    ColDopUplt = colorId;
    lbClUplt->setText(name);
}

void TForm2::TakeFramePaint(const QString &text, int32_t param)
{
    AllKras = text;
    PrmKras = param;
}

void TForm2::ShowExtraPrice(double price)
{
    // Signals stay blocked until the method returns, so a price set by code does not reach slots
    // as an edit.
    const QSignalBlocker quiet(edAddPrice);
    edAddPrice->setText(FormatMoney(price));
}
