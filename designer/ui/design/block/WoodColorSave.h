#pragma once
#include "designer/core/CutRecord.h"

#include <QVector>
#include <cstdint>
#include <vector>

class TMainFrame;
class TSaveEffects;
class TWoodDM;

// The cutting records one construction of the block filled in each of the save's two sets.
struct TFrameCutRange {
    TMainFrame *Frame = nullptr;
    qsizetype BeginA = 0, EndA = 0, BeginB = 0, EndB = 0;
};

// The wood colours of a wooden position's save: every distinct colour set of its wooden
// constructions and their sashes stored as user colours (WD_CL_USER), the position's paint
// components written again for its item count (WD_CL_USER_COMP), and the records of each wooden
// construction given the two user-colour ids of its set. The constructions take the ids when
// the transaction commits.
void SaveWoodColors(TWoodDM &wood, int32_t orderId, int32_t pos, int32_t copies,
                    const std::vector<TFrameCutRange> &frames, QVector<TCutBar> &setA, QVector<TCutBar> &setB,
                    TSaveEffects &effects);
