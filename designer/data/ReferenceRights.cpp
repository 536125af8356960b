/*
 * Holds one program-wide callback that decides whether reference data may be edited, and refuses
 * while none is installed.
 */
#include "designer/data/ReferenceRights.h"

#include <utility>

namespace {

std::function<bool()> &RightCheck()
{
    static std::function<bool()> check;
    return check;
}

} // namespace

bool MayEditReferenceData()
{
    return RightCheck() && RightCheck()();
}

void SetReferenceDataRight(std::function<bool()> check)
{
    RightCheck() = std::move(check);
}
