// The extra colours of a wooden construction that its bill of materials adopted.
#include "designer/ui/design/Form2.h"

#include <QLabel>

void TForm2::TakeDripEdgeColors(const std::array<int32_t, 4> &ids, const QString &dripText, const QString &capText)
{
    ColDopWOTL = ids[0];
    ColDopWOTLRal = ids[1];
    ColDopWOTLZagl = ids[2];
    ColDopUplt = ids[3];
    lbClWotl->setText(dripText);
    lbClWotlZagl->setText(capText);
}
