// Operations of the bar whose geometry, drawing, editing and cutting rules are not part of the
// bar core. Until a bar class gives them a body, a call is a programming error and says so.
#include "designer/model/Impost.h"

#include <stdexcept>

namespace {

[[noreturn]] void NotProvided(const char *operation)
{
    throw std::logic_error(std::string("TImpost::") + operation + " is not provided by this bar class");
}

} // namespace

bool TImpost::FillCutRecord(TCutRecord &, double *&, TCutArc *&, TPosList *&, TPosList *&)
{
    NotProvided("FillCutRecord");
}

void TImpost::GetPoints(TGeoPoint &pb, TGeoPoint &pe, TGeoPoint &pb1, TGeoPoint &pb2, TGeoPoint &pe1,
                        TGeoPoint &pe2)
{
    pb = b;
    pe = e;
    pb1 = b1;
    pb2 = b2;
    pe1 = e1;
    pe2 = e2;
}
