// The wooden bar: construction, copying, its own fields cleared, its services to the frame and
// the openings, and what it keeps in its snapshot record.
#include "designer/model/wood/WImpost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/text/Numbers.h"

#include <limits>

// Wooden bars are made through static creators, since the constructors are protected; TImpost
// builds its part first, then the wooden fields are cleared and, for a copy or a template, filled
// from the other bar. Loading takes two steps. The constructor reads only the end machining, and
// ReadWoodFields adds the rest once the frame's bar list exists, because a link is stored as an
// index into that list. SaveOwnToSvFrame writes what these two steps read back.
std::unique_ptr<TWImpost> TWImpost::CreateByProfile(TMainFrame *owner, uint8_t role, int32_t profSys, int32_t colorId)
{
    return std::unique_ptr<TWImpost>(new TWImpost(owner, role, profSys, colorId));
}

std::unique_ptr<TWImpost> TWImpost::CreateByProfileEx(TMainFrame *owner, uint8_t role, int32_t productType,
                                                      int32_t profSys, int32_t colorId, const QString &zt)
{
    return std::unique_ptr<TWImpost>(new TWImpost(owner, role, productType, profSys, colorId, zt));
}

std::unique_ptr<TWImpost> TWImpost::CreateFromSaved(TMainFrame *owner, TSaveImpost &saved)
{
    return std::unique_ptr<TWImpost>(new TWImpost(owner, saved));
}

std::unique_ptr<TWImpost> TWImpost::CreateFromTemplate(TMainFrame *owner, uint8_t role, int32_t profSys,
                                                       int32_t colorId, const TWImpost &templateBar)
{
    std::unique_ptr<TWImpost> bar(new TWImpost(owner, role, profSys, colorId));
    // The template comes last, so its profile head and widths replace those that the constructor
    // found for the role.
    bar->TakeWoodOf(templateBar);
    return bar;
}

std::unique_ptr<TWImpost> TWImpost::CreateCopy(const TWImpost &source)
{
    return std::unique_ptr<TWImpost>(new TWImpost(&source));
}

TWImpost::TWImpost(TMainFrame *owner, uint8_t role, int32_t profSys, int32_t colorId)
    : TImpost(owner, role, profSys, colorId)
{
    // ClearWood is virtual, but during this constructor the call reaches TWImpost's own version,
    // even when a derived bar is being built.
    ClearWood();
}

TWImpost::TWImpost(TMainFrame *owner, uint8_t role, int32_t productType, int32_t profSys, int32_t colorId,
                   const QString &zt)
    : TImpost(owner, role, productType, profSys, colorId, zt)
{
    ClearWood();
}

TWImpost::TWImpost(TMainFrame *owner, TSaveImpost &saved) : TImpost(owner, saved)
{
    ClearWood();
    if (saved.Extras.isEmpty())
        return;
    // The allowance and parameter of an end count only with a machining kind.
    const TBufData extras(saved.Extras);
    const auto readEnd = [&extras](TEndMachining &end, int32_t kindKey, int32_t allowanceKey, int32_t paramKey) {
        int32_t kind = 0;
        extras.GetInt(kindKey, kind);
        end.Kind = static_cast<uint8_t>(kind);
        if (end.Kind == 0)
            return;
        extras.GetInt(allowanceKey, end.Allowance);
        extras.GetInt(paramKey, end.Param);
    };
    readEnd(BegMachining, WoodSaved::BegKindKey, WoodSaved::BegAllowanceKey, WoodSaved::BegParamKey);
    readEnd(EndMachining, WoodSaved::EndKindKey, WoodSaved::EndAllowanceKey, WoodSaved::EndParamKey);
}

TWImpost::TWImpost(const TWImpost *source) : TImpost(source)
{
    // Clearing first leaves the fields that TakeWoodOf does not copy, such as the end machining
    // and the operation sets, at zero.
    ClearWood();
    TakeWoodOf(*source);
}

void TWImpost::TakeWoodOf(const TWImpost &source)
{
    SizeFixed = source.SizeFixed;
    BaseSize = source.BaseSize;
    RawSize = source.RawSize;
    // The pointer itself is copied, so the copy lies along the same bar as the source. Neither of
    // them owns that bar.
    LinkedBar = source.LinkedBar;
    MillSide1 = source.MillSide1;
    MillSide2 = source.MillSide2;
    Prof = source.Prof;
    ProfDrawId = source.ProfDrawId;
    Width = source.Width;
    W1 = source.W1;
    W2 = source.W2;
    W3 = source.W3;
    ZT = source.ZT;
}

void TWImpost::ClearWood()
{
    MillSide1 = {};
    MillSide2 = {};
    OperSide1 = OperSide2 = 0;
    LinkedBar = nullptr;
    SizeFixed = 0;
    BaseSize = RawSize = 0;
    BegMachining = {};
    EndMachining = {};
    BlankProfile = {};
    SizeOutAxes = 0;
}

void TWImpost::SetProfile(int32_t profId, int32_t profType, const TCompatRow &row)
{
    // The base sets the new profile first, so that the millings are chosen with it in place. The
    // false leaves extension bars that are no longer needed where they are.
    TImpost::SetProfile(profId, profType, row);
    SelectProfile(false);
}

QString TWImpost::LengthText() const
{
    // With a stored length of 1200.46 and an allowance of 3 at each end, 1194.46 remains and the
    // text shows 1194.5.
    return vh::text::formatFloat(QStringLiteral("####0.0"), vh::text::roundTo(StoredLength - 2 * W_FRZDPT1, -1));
}

std::optional<double> TWImpost::MillingDepth(bool b1Side) const
{
    const TBarFrez &side = b1Side ? MillSide1 : MillSide2;
    // Depths of 30 and 18 mm differ by 12 mm, which at a scale of 2 makes 6 drawing units. A scale
    // of 0 gives 0 instead of a division by zero.
    return Units(side.DepthTrans - side.DepthGlass);
}

double TWImpost::GlassMillingDepth(bool b1Side) const { return Units((b1Side ? MillSide1 : MillSide2).DepthGlass); }

double TWImpost::GetPaintWidth() const
{
    // Without OVBase the depth counts as 0 and only twice the base size is left. A depth of 68
    // with a base size of 78 gives 136 + 156 = 292.
    const int32_t depth = OVBase ? OVBase->GetSysDepth(ProfSys) : 0;
    return 2.0 * depth + 2 * BaseSize;
}

const TEndMachining *ImpostEndJoint(const TImpost *bar, const TGeoPoint *end)
{
    const TWImpost *wood = AsWooden(bar);
    if (!wood)
        return nullptr;
    if (end == &wood->b)
        return &wood->BegMachining;
    if (end == &wood->e)
        return &wood->EndMachining;
    return nullptr;
}

void TWImpost::SaveOwnToSvFrame(TSaveImpost &saved) const
{
    if (SizeFixed)
        saved.Flags |= WoodSaved::SizeFixedFlag;
    // Hundredths of a millimetre, rounded: 68.1 is 6809.99... in binary.
    const long long hundredths = vh::text::roundHalfEven(static_cast<long double>(BaseSize) * 100);
    // The field holds 16 bits without a sign, so the value is limited to the range from 0 to
    // 65535, that is up to 655.35 mm.
    saved.WoodValue = static_cast<uint16_t>(std::clamp<long long>(hundredths, 0, std::numeric_limits<uint16_t>::max()));
    saved.SpecialId1 = MillSide1.Id;
    saved.SpecialId2 = MillSide2.Id;
    saved.WoodBits =
        static_cast<int16_t>((MillSide1.Kept ? WoodSaved::Kept1 : 0) | (MillSide2.Kept ? WoodSaved::Kept2 : 0));
    const qsizetype linked = Owner && LinkedBar ? Owner->Bars.indexOf(LinkedBar) : -1;
    // The index is written only if AddedFlag is already set in the record, so the flags must be
    // filled in before this point. In other cases -1 stands for no link.
    saved.LinkedBar = static_cast<int16_t>((saved.Flags & TSaveImpost::AddedFlag) ? linked : -1);
    // The buffer starts from the extras already in the record, so entries under other keys are
    // carried along when it is written back.
    TBufData extras(saved.Extras);
    const auto writeEnd = [&extras](const TEndMachining &end, int32_t kindKey, int32_t allowanceKey, int32_t paramKey) {
        // The kind is written even when it is 0, while allowance and parameter follow only for a
        // real machining, just as the loading constructor expects them.
        extras.SetInt(kindKey, end.Kind);
        if (end.Kind == 0)
            return;
        extras.SetInt(allowanceKey, end.Allowance);
        extras.SetInt(paramKey, end.Param);
    };
    writeEnd(BegMachining, WoodSaved::BegKindKey, WoodSaved::BegAllowanceKey, WoodSaved::BegParamKey);
    writeEnd(EndMachining, WoodSaved::EndKindKey, WoodSaved::EndAllowanceKey, WoodSaved::EndParamKey);
    saved.Extras = extras.Serialize();
}

void ReadWoodFields(TWImpost &bar, const TSaveImpost &saved, const TOwnedList<TImpost> &bars)
{
    // Read without a sign, a stored -1 becomes 65535, so the range check below also turns away a
    // missing link. The list must already hold the bars at the positions they had when saved.
    const uint16_t linked = static_cast<uint16_t>(saved.LinkedBar);
    if ((saved.Flags & TSaveImpost::AddedFlag) && linked < bars.size()) {
        bar.ExtensionBar = 1;
        // If the bar at that index is not wooden, the link stays empty although the bar is flagged
        // as an extension bar. Code that follows links has to allow for this.
        bar.LinkedBar = AsWooden(bars[linked]);
    }
    bar.SizeFixed = (saved.Flags & WoodSaved::SizeFixedFlag) ? 1 : 0;
    // Older records kept whole millimetres: a value below 400.
    const uint16_t v = saved.WoodValue;
    // The division is in whole numbers: 6810 / 100 is 68, so the size becomes 68.1 mm, whereas 78
    // / 100 is 0 and 78 is taken as millimetres.
    bar.BaseSize = v / 100 > 3 ? v * 0.01 : v;
    bar.MillSide1.Id = saved.SpecialId1;
    bar.MillSide2.Id = saved.SpecialId2;
    bar.MillSide1.Kept = (saved.WoodBits & WoodSaved::Kept1) ? 1 : 0;
    bar.MillSide2.Kept = (saved.WoodBits & WoodSaved::Kept2) ? 1 : 0;
    // This step comes last because reloading looks the millings up by the ids set above, and the
    // widths that follow depend on the size fields as well.
    if (saved.SpecialId1 == -1 && saved.SpecialId2 == -1)
        bar.SelectProfile(false);
    else
        bar.ReloadMilling();
}
