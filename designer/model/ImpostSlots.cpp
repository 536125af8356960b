// Virtual operations of the bar whose geometry, drawing, editing and cutting rules are not part
// of the bar core. Until a bar class gives them a body, a call is a programming error and says so.
#include "designer/model/Impost.h"

#include <stdexcept>

namespace {

[[noreturn]] void NotProvided(const char *operation)
{
    throw std::logic_error(std::string("TImpost::") + operation + " is not provided by this bar class");
}

} // namespace

void TImpost::Draw(vh::gdi::DeviceContext *) { NotProvided("Draw"); }

bool TImpost::ShowPopupMenu(int32_t, int32_t, uint8_t, Qt::KeyboardModifiers) { NotProvided("ShowPopupMenu"); }

void TImpost::TransformPoints(TGeoPoint) { NotProvided("TransformPoints"); }

void TImpost::Rescale(TGeoPoint, double) { NotProvided("Rescale"); }

int TImpost::Mirror(TGeoPoint, const TGeoLine &) { NotProvided("Mirror"); }

void TImpost::FindNeighbours() { NotProvided("FindNeighbours"); }

bool TImpost::FillCutRecord(TCutRecord &, double *&, TCutArc *&, TPosList *&, TPosList *&)
{
    NotProvided("FillCutRecord");
}

void TImpost::SetProfile(int32_t, int32_t) { NotProvided("SetProfile"); }

bool TImpost::ReplaceProfile(int32_t, int32_t, int32_t, bool) { NotProvided("ReplaceProfile"); }

TGeoPoint TImpost::RecalcOutline(bool) { NotProvided("RecalcOutline"); }

bool TImpost::JoinEndAtCorner(const TGeoPoint *) { NotProvided("JoinEndAtCorner"); }

void TImpost::JoinEnd(const TGeoPoint *, TImpost *) { NotProvided("JoinEnd"); }

void TImpost::JoinEndOutline(TImpost *, const TGeoPoint *) { NotProvided("JoinEndOutline"); }

void TImpost::JoinWith(TImpost *) { NotProvided("JoinWith"); }

double TImpost::EndCutAllowances(double &, double &, double &) { NotProvided("EndCutAllowances"); }

void TImpost::JoinEndArc(TImpost *, const TGeoPoint *, uint8_t) { NotProvided("JoinEndArc"); }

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
