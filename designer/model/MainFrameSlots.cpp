// The base answers of the frame operations that the wooden frames override and that the model's
// insertion and cutting-list code will fill: until then they
// change nothing and report that nothing was done.
#include "designer/model/MainFrame.h"

bool TMainFrame::StartVertImpost() { return false; }

bool TMainFrame::StartHorImpost() { return false; }

bool TMainFrame::FillCutRecords(TCutRecord *&, double *&, TCutArc *&, TPosList *&, TPosList *&, QStringList &, int32_t,
                                int32_t *&)
{
    return true;
}

bool TMainFrame::FillCutRecordsAlt(TCutRecord *&, double *&, TCutArc *&, TPosList *&, TPosList *&, QStringList &,
                                   int32_t, int32_t *&)
{
    return true;
}

void TMainFrame::RemoveAttachedImposts(TImpost *) {}
