/*
 * Answers the model's wood queries from maps that a test fills beforehand. A milling query by
 * operation goes through Operations, whose rows hold only ids, and then through Find into Millings
 * for the depths and other properties; profiles, overlays and colour texts sit in maps of their
 * own. A miss is reported as false, null, zero or an empty text, never by an exception.
 * GetFrezForOper and AddPaintCost also record their arguments, so a test can check what the model
 * asked for.
 */
#include "designer/model/tests/WoodFakes.h"

#include <algorithm>

// May be called again with the same id to allow one milling for several operations: the depths are
// overwritten, a description already set is kept, and one more row is appended. The returned
// reference stays valid as further millings are added, because map nodes do not move, so a test
// can set the remaining fields through it.
FakeMilling &FakeWoodLookup::AddMilling(int32_t id, int32_t oper, int32_t profSys, double transDepth, bool isDefault)
{
    FakeMilling &m = Millings[id];
    m.Id = id;
    m.TransDepth = transDepth;
    m.Depth = transDepth;
    if (m.Descr.isEmpty())
        m.Descr = QStringLiteral("Фреза %1").arg(id);
    Operations[{oper, profSys}].push_back({id, isDefault});
    return m;
}

// Gives null for an unknown id, which the callers test before reading. Unlike operator[], it adds
// no blank milling that the listing methods would then walk over.
const FakeMilling *FakeWoodLookup::Find(int32_t frezId) const
{
    const auto found = Millings.find(frezId);
    return found == Millings.end() ? nullptr : &found->second;
}

bool FakeWoodLookup::GetFrezForOper(int32_t oper, int32_t profSys, double &depth, int32_t &frezId, int32_t &needsExt,
                                    double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort)
{
    // Recorded before the lookup, so requests that fail show up too.
    OperCalls.emplace_back(oper, profSys);
    const auto allowed = Operations.find({oper, profSys});
    if (allowed == Operations.end() || allowed->second.empty())
        return false;
    // The first marked row wins, and without a mark the first row does: rows 5 and 7 with 7 marked
    // give 7, with none marked 5. AddMilling marks by default, so of several rows added that way
    // the earliest is taken.
    const auto marked =
        std::find_if(allowed->second.begin(), allowed->second.end(), [](const Allowed &a) { return a.Default; });
    const int32_t id = (marked == allowed->second.end() ? allowed->second.front() : *marked).FrezId;
    if (!GetFrezById(id, depth, needsExt, glassDepth, transDepth, impostDepth, vodBort))
        return false;
    // Written only once the milling was found, so a failed call leaves the caller's id as it was.
    frezId = id;
    return true;
}

bool FakeWoodLookup::GetFrezById(int32_t frezId, double &depth, int32_t &needsExt, double &glassDepth,
                                 double &transDepth, double &impostDepth, int32_t &vodBort)
{
    const FakeMilling *m = Find(frezId);
    if (!m)
        return false;
    depth = m->Depth;
    needsExt = m->NeedsExt;
    glassDepth = m->GlassDepth;
    transDepth = m->TransDepth;
    impostDepth = m->ImpostDepth;
    vodBort = m->VodBort;
    return true;
}

// A milling that exists but is not allowed for this operation and system is refused, with the
// outputs untouched. The request is not added to OperCalls.
bool FakeWoodLookup::GetFrezForOperById(int32_t oper, int32_t profSys, int32_t frezId, double &depth, int32_t &needsExt,
                                        double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort)
{
    const auto allowed = Operations.find({oper, profSys});
    if (allowed == Operations.end() || std::none_of(allowed->second.begin(), allowed->second.end(),
                                                    [frezId](const Allowed &a) { return a.FrezId == frezId; }))
        return false;
    return GetFrezById(frezId, depth, needsExt, glassDepth, transDepth, impostDepth, vodBort);
}

bool FakeWoodLookup::GetFrezOverlayParams(int32_t frezId, int32_t &sideType, double &alDistance, int32_t &exactFlag)
{
    const FakeMilling *m = Find(frezId);
    if (!m)
        return false;
    sideType = m->WankSide;
    alDistance = m->AlDistance;
    exactFlag = m->ExactFlag;
    return true;
}

bool FakeWoodLookup::GetFrezInstrDelta(int32_t frezId, double &instrDelta)
{
    const FakeMilling *m = Find(frezId);
    if (!m)
        return false;
    instrDelta = m->InstrDelta;
    return true;
}

double FakeWoodLookup::GetFrezBeadDepth(int32_t frezId)
{
    const FakeMilling *m = Find(frezId);
    return m ? m->BeadDepth : 0;
}

// Depth is not among the compared values: glass 12, transverse 20 and impost 15 give 20 even if
// Depth is 25.
double FakeWoodLookup::GetFrezMaxDepth(int32_t frezId)
{
    const FakeMilling *m = Find(frezId);
    return m ? std::max({m->GlassDepth, m->TransDepth, m->ImpostDepth}) : 0;
}

// Searches backwards, for the milling whose ContrOf names frezId; if several do, the lowest id
// wins, as the map is ordered by id. The depth handed out is its TransDepth, not its Depth.
bool FakeWoodLookup::GetContrFrez(int32_t frezId, double &depth, int32_t &contrId, int32_t &needsExt)
{
    const auto counter =
        std::find_if(Millings.begin(), Millings.end(), [frezId](const auto &m) { return m.second.ContrOf == frezId; });
    // ContrOf is 0 for a milling that counters none, so id 0 would otherwise match the first
    // ordinary one.
    if (frezId == 0 || counter == Millings.end())
        return false;
    depth = counter->second.TransDepth;
    contrId = counter->first;
    needsExt = counter->second.NeedsExt;
    return true;
}

bool FakeWoodLookup::GetPinLug(int32_t frezId, int32_t &pin, int32_t &lug, int32_t &impost)
{
    const FakeMilling *m = Find(frezId);
    if (!m)
        return false;
    pin = m->Pin;
    lug = m->Lug;
    impost = m->Impost;
    return true;
}

bool FakeWoodLookup::GetPinLugLengths(int32_t frezId, double &pinLength, double &lugLength)
{
    const FakeMilling *m = Find(frezId);
    if (!m)
        return false;
    pinLength = m->PinLength;
    lugLength = m->LugLength;
    return true;
}

bool FakeWoodLookup::GetPurpFrez(int32_t, int32_t &frezId, double &depth)
{
    if (EndFrez == 0)
        return false;
    frezId = EndFrez;
    depth = EndFrezDepth;
    return true;
}

// True means there is a choice, that is, at least two rows. A single row still fills the list
// although the result is false.
bool FakeWoodLookup::ListFrezForOper(int32_t oper, int32_t profSys, TIdTextList &list)
{
    list.clear();
    const auto allowed = Operations.find({oper, profSys});
    if (allowed == Operations.end())
        return false;
    for (const Allowed &a : allowed->second)
        list.append({GetFrezDescr(a.FrezId), a.FrezId});
    return list.size() > 1;
}

// A sole row counts as the default even when it is not marked.
bool FakeWoodLookup::IsDefaultFrez(int32_t oper, int32_t profSys, int32_t frezId)
{
    const auto allowed = Operations.find({oper, profSys});
    if (allowed == Operations.end())
        return false;
    const std::vector<Allowed> &rows = allowed->second;
    return (rows.size() == 1 && rows.front().FrezId == frezId) ||
           std::any_of(rows.begin(), rows.end(),
                       [frezId](const Allowed &a) { return a.FrezId == frezId && a.Default; });
}

bool FakeWoodLookup::ListFrezByCompat(int32_t profSys, int32_t mask, TIdTextList &list)
{
    list.clear();
    for (const auto &[key, rows] : Operations) {
        // Operation numbers are tested as bits: mask 6 takes operations 2 and 4 but not 1.
        if (key.second != profSys || !(key.first & mask))
            continue;
        // One milling may be allowed for several matching operations, yet it is listed once.
        for (const Allowed &a : rows)
            if (std::none_of(list.begin(), list.end(), [&a](const TIdText &t) { return t.Id == a.FrezId; }))
                list.append({GetFrezDescr(a.FrezId), a.FrezId});
    }
    return !list.isEmpty();
}

bool FakeWoodLookup::ListFrezByKind(int32_t, int32_t kind, TIdTextList &list)
{
    list.clear();
    for (const auto &[id, m] : Millings) {
        // The kind selects which field must be positive; an unknown kind yields 0 for every
        // milling and so an empty list.
        const int32_t value = kind == 0 ? m.Pin : kind == 1 ? m.Lug : kind == 2 ? m.ContrOf : kind == 3 ? m.Impost : 0;
        if (value > 0)
            list.append({m.Descr, id});
    }
    return !list.isEmpty();
}

QString FakeWoodLookup::GetFrezDescr(int32_t frezId)
{
    const FakeMilling *m = Find(frezId);
    return m ? m->Descr : QString();
}

QString FakeWoodLookup::GetOperDescr(int32_t operId)
{
    const auto found = OperationNames.find(operId);
    return found == OperationNames.end() ? QString() : found->second;
}

QString FakeWoodLookup::GetFrezDrawing(int32_t frezId)
{
    const FakeMilling *m = Find(frezId);
    return m ? m->Drawing : QString();
}

// Picks the narrowest profile that still reaches the size: of widths 60, 80 and 100, size 70 gives
// 80, size 80 also gives 80, and size 110 gives 0.
int32_t FakeWoodLookup::GetProfForSize(int32_t profSys, int32_t winType, int32_t profType, float size)
{
    const auto found = Profiles.find({profSys, winType, profType});
    if (found == Profiles.end())
        return 0;
    const Profile *best = nullptr;
    for (const Profile &p : found->second)
        if (p.Gabar >= size && (!best || p.Gabar < best->Gabar))
            best = &p;
    return best ? best->Id : 0;
}

// Takes the widest profile whatever the size. The empty check matters because max_element would
// return the end iterator, which must not be dereferenced.
int32_t FakeWoodLookup::GetProfForSizeOrWarn(int32_t profSys, int32_t winType, int32_t profType)
{
    const auto found = Profiles.find({profSys, winType, profType});
    if (found == Profiles.end() || found->second.empty())
        return 0;
    return std::max_element(found->second.begin(), found->second.end(),
                            [](const Profile &a, const Profile &b) { return a.Gabar < b.Gabar; })
        ->Id;
}

bool FakeWoodLookup::FindOverlay(int8_t profType, int32_t elemType, double maxDepth, bool sizeMustMatch, double size,
                                 int32_t preferredId, int32_t &overlayId, double &depth, double &angle, double &gabar,
                                 int32_t &horLines, int32_t &horDopLines, int32_t &verLines, int32_t &verDopLines)
{
    // gabar is not reset here, so after a failed search it keeps the caller's value, unlike the
    // other outputs.
    overlayId = 0;
    depth = angle = 0;
    horLines = horDopLines = verLines = verDopLines = 0;
    const Overlay *chosen = nullptr;
    for (const Overlay &o : Overlays[profType]) {
        const bool isDefault = std::find(o.DefaultFor.begin(), o.DefaultFor.end(), elemType) != o.DefaultFor.end();
        if ((sizeMustMatch && o.Gabar != size) || !isDefault || o.Depth >= maxDepth)
            continue;
        // The first fitting overlay is held as a fallback while the search goes on for the
        // preferred one. With 3, 5 and 8 fitting, preferred 8 gives 8, preferred 9 gives 3, and
        // preferred 0 stops at 3 at once.
        if (!chosen || o.Id == preferredId)
            chosen = &o;
        if (preferredId == 0 || o.Id == preferredId)
            break;
    }
    if (!chosen)
        return false;
    overlayId = chosen->Id;
    depth = chosen->Depth;
    angle = chosen->Angle;
    gabar = chosen->Gabar;
    horLines = chosen->HorLines;
    horDopLines = chosen->HorDopLines;
    verLines = chosen->VerLines;
    verDopLines = chosen->VerDopLines;
    return true;
}

// The list and text are cleared even when there are no ranges to fill, in which case the result is
// false. The list is optional.
bool FakeWoodLookup::ListOverlays(int32_t profType, int32_t elemType, bool sameTypeOnly, double maxDepth,
                                  double sizeOffset, TSizeRanges *ranges, TIdTextList *list, QString &text)
{
    if (list)
        list->clear();
    text.clear();
    if (!ranges)
        return false;
    QStringList sizes;
    for (const Overlay &o : Overlays[profType]) {
        // Only the first default type is compared here, while FindOverlay accepts a match anywhere
        // in DefaultFor. An overlay without defaults counts as type 0.
        const int32_t tp = o.DefaultFor.empty() ? 0 : o.DefaultFor.front();
        if (o.Depth >= maxDepth || (sameTypeOnly && tp != elemType))
            continue;
        // Each width becomes a range of a single value: width 60 with offset 5 adds 65 to 65.
        ranges->Add(o.Gabar + sizeOffset, o.Gabar + sizeOffset);
        if (list)
            list->append({o.Descr, o.Id});
    }
    ranges->Normalize();
    for (const TSizeRanges::TRange &r : ranges->Ranges())
        sizes << QString::number(r.From);
    text = sizes.join(QLatin1Char(','));
    return !ranges->Empty();
}

bool FakeWoodLookup::GetSavedPositionColors(int32_t, int32_t, int32_t &insideId, int32_t &outsideId)
{
    insideId = outsideId = 0;
    return false;
}

QString FakeWoodLookup::LoadUserColors(TWoodColors &colors, int32_t insideId, int32_t outsideId)
{
    // Cleared first, so that the reset cannot wipe the two ids set below.
    colors.Clear();
    colors.Inside.UserColorId = insideId;
    colors.Outside.UserColorId = outsideId;
    return QString();
}

bool FakeWoodLookup::GetColorCostParams(int32_t colorId, TColorDef *, char, QString &text)
{
    const auto found = ColorTexts.find(colorId);
    text = found == ColorTexts.end() ? QString() : found->second;
    return found != ColorTexts.end();
}

// Describes the inside colour alone; the outside one does not affect the text.
QString FakeWoodLookup::GetColorsDescr(const TWoodColors &colors)
{
    return GetColorDescr(colors.Inside.ColorId, false);
}

QString FakeWoodLookup::GetColorDescr(int32_t colorId, bool ral)
{
    // Built from the number without a lookup, so it works for ids absent from ColorTexts: 9016
    // gives "9016 RAL".
    if (ral)
        return QStringLiteral("%1 RAL").arg(colorId);
    const auto found = ColorTexts.find(colorId);
    return found == ColorTexts.end() ? QString() : found->second;
}

void FakeWoodLookup::GetColorCompanions(int32_t, int32_t, int32_t &wotl, int32_t &wotlRal, int32_t &wotlZagl,
                                        int32_t &uplt)
{
    wotl = wotlRal = wotlZagl = uplt = 0;
}

void FakeWoodLookup::AddPaintCost(const TWoodColors &, int32_t profSys, int32_t side, double length, double width,
                                  TPaintComponents *, double &baseCost, double &currentCost)
{
    PaintCalls.push_back({side, length, width, profSys});
    // The factor turns square millimetres into square metres: 1000 by 500 at rate 20 is 0.5 square
    // metres and adds 10. Both costs are accumulators, so the caller must initialise them and
    // repeated calls sum up.
    baseCost += PaintRate * length * width * 1e-6;
    currentCost += PaintRate * length * width * 1e-6;
}
