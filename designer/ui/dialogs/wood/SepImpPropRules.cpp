// The rows of the split impost's properties: the joint milling, the total width and each part's
// distance and milling, and the part widths and profiles they give the bar.
#include "designer/ui/dialogs/wood/SepImpPropRules.h"

#include "designer/core/ProfileLookup.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WSepImpost.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

// Keeps the inspector's rows as texts and turns them into the part widths, profiles and millings
// of the bar. Load fills the rows from the bar; after that BeforeEditing runs before an editor
// opens, and Edited or Choose once it has a value. Both end in Apply, which has ComputeWidths work
// out the widths from the texts and then writes the bar. SelectJoint has to succeed before any
// width can be computed, because it fills the two lists in which the part millings are looked up
// by their text.
QString Number(double value) { return vh::text::floatToStr(value); }

double Read(const QString &text) { return vh::text::leadingFloat(text); }

} // namespace

TIdTextList ListJointMillings(TWoodDM &wood, int32_t profSys)
{
    vh::db::QueryDataSet &query = wood.LstAllFrez;
    // The query belongs to the data module and is reused, so it is closed before its parameter
    // changes and again once the rows are copied.
    query.close();
    query.setParam(QStringLiteral("sys"), profSys);
    query.open();
    TIdTextList list;
    for (query.first(); !query.eof(); query.next())
        list.append({query.fieldByName(QStringLiteral("DESCR")).asString(), query.fieldByName(QStringLiteral("ID")).asInteger()});
    query.close();
    return list;
}

TSepImpPropRules::TSepImpPropRules(TWSepImpost &bar) : Bar(bar) {}

const TIdTextList &TSepImpPropRules::Items(TRow row) const
{
    // Returned by reference, so the empty list has to outlive the call.
    static const TIdTextList none;
    switch (row) {
    case TRow::Joint:
        return JointItems;
    case TRow::Part1Milling:
        return Part1Items;
    case TRow::Part2Milling:
        return Part2Items;
    default:
        return none;
    }
}

int TSepImpPropRules::PartOf(TRow row)
{
    switch (row) {
    case TRow::Part1Width:
    case TRow::Part1Distance:
    case TRow::Part1Milling:
        return 1;
    case TRow::Part2Width:
    case TRow::Part2Distance:
    case TRow::Part2Milling:
        return 2;
    default:
        return 0;
    }
}

// Compares the whole text and takes the first match, so of two items with the same text the later
// one cannot be reached. No match gives nullopt rather than an id of 0.
std::optional<int32_t> TSepImpPropRules::IdOf(const TIdTextList &items, const QString &text)
{
    const auto it = std::find_if(items.begin(), items.end(), [&text](const TIdText &item) { return item.Text == text; });
    return it == items.end() ? std::nullopt : std::optional<int32_t>(it->Id);
}

void TSepImpPropRules::Load(const TIdTextList &jointMillings)
{
    JointItems = jointMillings;
    // A base size of 100 with side depths of 10 and 12 shows 122.
    SetText(TRow::Total, Number(Bar.BaseSize + Bar.MillSide1.DepthTrans + Bar.MillSide2.DepthTrans));
    // A part width of 0 counts as not set and the row shows the base size instead; the bar's own
    // field stays 0.
    SetText(TRow::Part1Width, Number(Bar.Part1Width != 0 ? Bar.Part1Width : Bar.BaseSize));
    SetText(TRow::Part2Width, Number(Bar.Part2Width != 0 ? Bar.Part2Width : Bar.BaseSize));
    const QString joint = Bar.WoodDM ? Bar.WoodDM->GetFrezDescr(Bar.JointMilling) : QString();
    // Comes before the part millings because it builds the lists searched below. If it fails, the
    // distance rows stay empty.
    if (!SelectJoint(joint))
        return;
    const auto textOf = [](const TIdTextList &items, int32_t id) {
        const auto it = std::find_if(items.begin(), items.end(), [id](const TIdText &item) { return item.Id == id; });
        return it == items.end() ? std::optional<QString>() : std::optional<QString>(it->Text);
    };
    const std::optional<QString> part1 = textOf(Part1Items, Bar.Part1Milling.Id);
    const std::optional<QString> part2 = textOf(Part2Items, Bar.Part2Milling.Id);
    // Both millings must be in the lists. With one missing, the rows keep the joint milling and
    // its counter-milling that SelectJoint put there, and no distance is shown.
    if (!part1 || !part2)
        return;
    SetText(TRow::Part1Milling, *part1);
    SetText(TRow::Part2Milling, *part2);
    // The inverse of ComputeWidths, which adds the depth back: a width of 60 with a depth of 12
    // shows a distance of 48.
    SetText(TRow::Part1Distance, Number(Bar.Part1Width - Bar.Part1Milling.DepthTrans));
    SetText(TRow::Part2Distance, Number(Bar.Part2Width - Bar.Part2Milling.DepthTrans));
}

// Fails in two ways: a text that is not in the list changes nothing, while a joint without a
// counter-milling clears the joint and both part rows, so no text of an earlier pair remains.
bool TSepImpPropRules::SelectJoint(const QString &text)
{
    const std::optional<int32_t> joint = IdOf(JointItems, text);
    if (!joint)
        return false;
    double depth = 0;
    int32_t counter = 0, needsExt = 0;
    if (!Bar.WoodDM || !Bar.WoodDM->GetContrFrez(*joint, depth, counter, needsExt)) {
        SetText(TRow::Joint, {});
        SetText(TRow::Part1Milling, {});
        SetText(TRow::Part2Milling, {});
        return false;
    }
    const TIdTextList pair{{Bar.WoodDM->GetFrezDescr(*joint), *joint}, {Bar.WoodDM->GetFrezDescr(counter), counter}};
    // Both parts are offered the same pair, so either can take either milling; by default part 1
    // gets the joint milling and part 2 the counter-milling.
    Part1Items = Part2Items = pair;
    SetText(TRow::Part1Milling, pair[0].Text);
    SetText(TRow::Part2Milling, pair[1].Text);
    SetText(TRow::Joint, text);
    return true;
}

std::optional<TSepImpPropRules::TRow> TSepImpPropRules::BeforeEditing(TRow row)
{
    // Edited derives the other distance from the total, so a distance cannot be entered without
    // one.
    if ((row == TRow::Part1Distance || row == TRow::Part2Distance) && Text(TRow::Total).isEmpty())
        return TRow::Total;
    const int part = PartOf(row);
    TDesignWindow *window = Bar.Owner ? GetRootFrame(Bar.Owner)->GetOwnerForm() : nullptr;
    if (part != 0 && window) {
        // One comparison sets each flag, so moving to a row of part 2 also takes the highlight off
        // part 1. The joint and total rows leave both flags as they are.
        Bar.Part1Highlight = part == 1;
        Bar.Part2Highlight = part == 2;
        window->RedrawConstruction();
    }
    return std::nullopt;
}

void TSepImpPropRules::Edited(TRow row)
{
    const QString total = Text(TRow::Total);
    // With a total of 120, entering 50 for one part gives the other 70. An emptied distance leaves
    // the other row alone.
    const auto follow = [&](TRow edited, TRow other) {
        if (!Text(edited).isEmpty() && !total.isEmpty())
            SetText(other, Number(Read(total) - Read(Text(edited))));
    };
    // A new total keeps the distance of part 2 and clears that of part 1, which ComputeWidths
    // refills once it reads as 0: with 70 for part 2, a total changed from 120 to 130 gives part 1
    // 60.
    if (row == TRow::Part1Distance)
        follow(TRow::Part1Distance, TRow::Part2Distance);
    else if (row == TRow::Part2Distance)
        follow(TRow::Part2Distance, TRow::Part1Distance);
    else if (row == TRow::Total && !total.isEmpty())
        SetText(TRow::Part1Distance, {});
    Apply();
}

bool TSepImpPropRules::Choose(TRow row, const QString &text)
{
    if (row == TRow::Joint) {
        if (!SelectJoint(text))
            return false;
        Apply();
        return true;
    }
    if (row != TRow::Part1Milling && row != TRow::Part2Milling)
        return false;
    const std::optional<int32_t> milling = IdOf(Items(row), text);
    if (!milling)
        return false;
    double depth = 0;
    int32_t counter = 0, needsExt = 0;
    // The row that was not chosen takes the counter-milling, whatever it held before, so the two
    // parts change together. The joint row keeps its text.
    const TRow other = row == TRow::Part1Milling ? TRow::Part2Milling : TRow::Part1Milling;
    if (!Bar.WoodDM || !Bar.WoodDM->GetContrFrez(*milling, depth, counter, needsExt)) {
        SetText(TRow::Part1Milling, {});
        SetText(TRow::Part2Milling, {});
        return false;
    }
    SetText(row, Bar.WoodDM->GetFrezDescr(*milling));
    // ComputeWidths looks this text up in the other part's list; if it is not there, Apply returns
    // before it writes to the bar.
    SetText(other, Bar.WoodDM->GetFrezDescr(counter));
    Apply();
    return true;
}

bool TSepImpPropRules::ComputeWidths(double &width1, double &width2)
{
    const QString total = Text(TRow::Total);
    // One distance is enough, since the loop below derives the other from the total.
    if (total.isEmpty() || (Text(TRow::Part1Distance).isEmpty() && Text(TRow::Part2Distance).isEmpty()))
        return false;
    // A distance that reads as 0 is what the total leaves of the other.
    for (const auto &[row, other] : {std::pair{TRow::Part1Distance, TRow::Part2Distance},
                                     std::pair{TRow::Part2Distance, TRow::Part1Distance}})
        if (Read(Text(row)) == 0)
            SetText(row, Number(Read(total) - Read(Text(other))));
    const std::optional<int32_t> m1 = IdOf(Part1Items, Text(TRow::Part1Milling));
    const std::optional<int32_t> m2 = IdOf(Part2Items, Text(TRow::Part2Milling));
    // Only trans1 and trans2 are used later. The remaining variables just receive outputs, and the
    // second call overwrites those of the first.
    double depth = 0, glass = 0, trans1 = 0, trans2 = 0, impost = 0;
    int32_t needsExt = 0, vodBort = 0;
    if (!m1 || !m2 || !Bar.WoodDM ||
        !Bar.WoodDM->GetFrezById(*m1, depth, needsExt, glass, trans1, impost, vodBort) ||
        !Bar.WoodDM->GetFrezById(*m2, depth, needsExt, glass, trans2, impost, vodBort))
        return false;
    // Distances of 48 and 72 with depths of 12 and 10 give widths of 60 and 82, together more than
    // the total of 120 by the two depths.
    width1 = Read(Text(TRow::Part1Distance)) + trans1;
    width2 = Read(Text(TRow::Part2Distance)) + trans2;
    SetText(TRow::Part1Width, Number(width1));
    SetText(TRow::Part2Width, Number(width2));
    return true;
}

void TSepImpPropRules::Apply()
{
    double width1 = 0, width2 = 0;
    if (!ComputeWidths(width1, width2))
        return;
    TMainFrame *frame = Bar.Owner;
    const int32_t profSys = frame ? frame->ProfSysId : Bar.ProfSys;
    const int32_t productType = frame ? static_cast<int32_t>(frame->OpeningType) : 0;
    for (const int part : {1, 2}) {
        const double width = part == 1 ? width1 : width2;
        // A result of 0 means that no profile fits this width.
        const int32_t profile =
            Bar.WoodDM ? Bar.WoodDM->GetProfForSize(profSys, productType, 1, static_cast<float>(width)) : 0;
        if (profile == 0) {
            // The row then no longer starts with a number, which is what CanClose looks for. The
            // bar keeps this part's earlier width and profile, while the other part is still
            // handled.
            SetText(part == 1 ? TRow::Part1Width : TRow::Part2Width,
                    QStringLiteral("Нет бруса ") + Number(width) + QStringLiteral(" мм"));
            continue;
        }
        (part == 1 ? Bar.Part1Width : Bar.Part2Width) = width;
        TProfileRecord &head = part == 1 ? Bar.Part1Profile : Bar.Part2Profile;
        if (Bar.OVBase)
            Bar.OVBase->GetProfDescr(profile, head);
        // Set after the lookup, so the record carries the chosen id even when there is no OVBase
        // to describe it.
        head.ID = profile;
    }
    if (const std::optional<int32_t> id = IdOf(Part1Items, Text(TRow::Part1Milling)))
        Bar.Part1Milling.Id = *id;
    if (const std::optional<int32_t> id = IdOf(Part2Items, Text(TRow::Part2Milling)))
        Bar.Part2Milling.Id = *id;
    if (const std::optional<int32_t> id = IdOf(JointItems, Text(TRow::Joint)))
        Bar.JointMilling = *id;
    Bar.BaseSize = Read(Text(TRow::Total));
    // Has to stay last: the frame chooses its profiles again and should find the new values in the
    // bar.
    if (TWFrame *wooden = AsWoodenFrame(frame))
        wooden->SelectImpostProfile(true, false);
}

bool TSepImpPropRules::CanClose() const
{
    // Judges the row texts and not the bar's fields, because a width without a profile shows only
    // in the text.
    return Read(Text(TRow::Part1Width)) != 0 && Read(Text(TRow::Part2Width)) != 0;
}

void TSepImpPropRules::Close() { Bar.Part1Highlight = Bar.Part2Highlight = 0; }

// Digits are the only printable characters let through, so neither a minus sign nor a decimal
// separator can be typed.
bool TSepImpPropRules::KeyAccepted(QChar key) { return key.isDigit() || !key.isPrint(); }
