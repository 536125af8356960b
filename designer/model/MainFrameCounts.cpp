// Counts over the frame tree for the labour cost and the order documents.
#include "designer/model/MainFrame.h"

int32_t TMainFrame::CountBarsOfKind(uint8_t, int32_t) const { return 0; }
int32_t TMainFrame::CountCoverStrips(int32_t) const { return 0; }
void TMainFrame::SumPlaneAreas(int32_t &, QVector<double> *) const {}
void TMainFrame::CollectSashSizes(int32_t &, QVector<double> *, QVector<double> *) const {}
void TMainFrame::SumBarQuantities(int, int32_t &) const {}
