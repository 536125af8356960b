/*
 * Passes a frame to the checker of its own profile system.
 */
#include "designer/model/ConstructionCheck.h"

#include "designer/model/MainFrame.h"

TChkConds *ChkConds = nullptr;

bool CheckConstructionRules(TMainFrame *frame)
{
    return !ChkConds || ChkConds->Get(frame->ProfSysId).CheckConstruction(frame);
}
