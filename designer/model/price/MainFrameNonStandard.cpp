// The non-standard production flags of a frame tree: milled profiles, slanted and arc bars, and
// bars whose length is out of the range their kind may be made in.
#include "designer/core/SystemParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/price/NonStdFlags.h"

namespace {

// A loaded profile record without either milling mark has milling "M".
bool HasMillingM(const TProfileRecord &prof) { return prof.ID > 0 && !prof.NotMilled && !prof.MilledC; }

bool IsOutOfRange(double length, int32_t min, int32_t max) { return length < min || length > max; }

bool HasLengthOutOfRange(const TImpost &bar)
{
    const double length = bar.GetStoredLength();
    switch (bar.Kind) {
    case TBarKind::DoorFrameBar:
    case TBarKind::FrameBar:
        return IsOutOfRange(length, LN_BOX_MIN, LN_BOX_MAX);
    case TBarKind::SashBar:
        return IsOutOfRange(length, LN_TRN_MIN, LN_TRN_MAX);
    case TBarKind::Impost:
        return IsOutOfRange(length, LN_IMP_MIN, LN_IMP_MAX);
    }
    return false;
}

} // namespace

int32_t NonStandardBarFlags(const TImpost &bar)
{
    int32_t flags = 0;
    if (bar.Prof.ID > 0 && bar.Prof.MilledC)
        flags |= NonStdFlag::MilledC;
    if (HasMillingM(bar.Prof))
        flags |= NonStdFlag::MilledM;
    const bool slanted = (bar.PosFlags & (PosFlag::Vertical | PosFlag::Horizontal)) == 0;
    if ((slanted && NS_KOS == 1) || (bar.IsArc() && NS_ARC == 1))
        flags |= NonStdFlag::SlantedOrArc;
    if (!bar.IsDecor && HasLengthOutOfRange(bar))
        flags |= NonStdFlag::LengthOutOfRange;
    return flags;
}

void TMainFrame::GetNonStandardFlags(int32_t &flags)
{
    flags |= NonStdFlags;
    for (const TImpost *bar : Bars)
        flags |= NonStandardBarFlags(*bar);
    for (TMainFrame *sash : Sashes)
        sash->GetNonStandardFlags(flags);
}
