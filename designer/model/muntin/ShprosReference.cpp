/*
 * Fills in a muntin layout's profile, colour, width and connectors from the profile lookup, and
 * measures the layout for costing. Profile and colour are cached on the layout and taken from its
 * bars only while the cached value is 0; setting them writes the cache and the bars together. The
 * choice of connectors matches on the layout's system and colour, so both must be in place before
 * it runs.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"

// ---- reference data ----

int32_t TShpros::GetProfile()
{
    // A nonzero cached id ends the loop at once. Otherwise the first bar with a nonzero id
    // decides, so bars with 0, 0, 7 give 7; with none, the cache stays 0 and the next call
    // searches again.
    for (size_t i = 0; ProfileId == 0 && i < Segms->Items.size(); ++i)
        ProfileId = Segms->Items[i].ProfileId;
    return ProfileId;
}

int32_t TShpros::GetColour()
{
    for (size_t i = 0; ColorId == 0 && i < Segms->Items.size(); ++i)
        ColorId = Segms->Items[i].ColorId;
    return ColorId;
}

int32_t TShpros::GetSystemOf(int32_t profile) const
{
    TProfileLookup *lookup = Lookup();
    // A missing lookup and an unknown profile both end as 0, so a caller cannot tell them apart.
    const std::optional<TShprosProfileRow> row = lookup ? lookup->FindShprosProfile(profile) : std::nullopt;
    return row ? row->SystemId : 0;
}

int32_t TShpros::GetWidthOf(int32_t profile) const
{
    TProfileLookup *lookup = Lookup();
    const std::optional<TShprosProfileRow> row = lookup ? lookup->FindShprosProfile(profile) : std::nullopt;
    return row ? int32_t(row->Width) : 0;
}

void TShpros::SetProfile(int32_t profile)
{
    const int32_t system = GetSystemOf(profile);
    // Without a matching row the bars are given colour 0 and ProfileWidth keeps its former value.
    int32_t colour = 0;
    if (TProfileLookup *lookup = Lookup())
        if (const std::optional<TShprosProfileRow> row = lookup->FindSystemShprosProfile(system, profile)) {
            colour = row->ColorId;
            ProfileWidth = row->Width;
        }
    SetProfileAndColour(profile, colour);
}

void TShpros::SetProfileAndColour(int32_t profile, int32_t colour)
{
    ProfileId = profile;
    ColorId = colour;
    Segms->SetProfileAndColour(profile, colour);
}

void TJuncs::ChooseConnectors()
{
    TProfileLookup *lookup = Owner->Lookup();
    const std::vector<TShConnectorRow> rows =
        lookup ? lookup->ShprosConnectors(Owner->SystemId) : std::vector<TShConnectorRow>{};
    const auto first = [&rows](auto match) -> const TShConnectorRow * {
        for (const TShConnectorRow &row : rows)
            if (match(row))
                return &row;
        return nullptr;
    };
    // Each junction tries three matches in turn, all on its bar count: the layout's own colour,
    // then colour 0, then whatever colour comes first. Within one pass the earliest row in lookup
    // order wins. For 4 bars and colour 5, a row (4, 0) is taken before a row (4, 9), even if it
    // is listed later.
    for (TShJunction &j : Items) {
        j.ConnectorId = 0;
        const TShConnectorRow *row =
            first([&](const TShConnectorRow &r) { return r.JuncCount == j.BarCount && r.ColorId == Owner->ColorId; });
        if (!row)
            row = first([&](const TShConnectorRow &r) { return r.JuncCount == j.BarCount && r.ColorId == 0; });
        if (!row)
            row = first([&](const TShConnectorRow &r) { return r.JuncCount == j.BarCount; });
        if (row) {
            j.ConnectorId = row->Id;
            j.ConnColorId = row->ColorId;
        }
    }
}

// ---- costing ----

int32_t TShpros::GetLengthAndJunctions(double &length, int32_t &junctions) const
{
    junctions = 0;
    for (int32_t i = 0; i < Juncs->Count(); ++i) {
        const int32_t bars = Juncs->Items[size_t(i)].BarCount;
        // A bar end resting on the glass edge needs no connector.
        if (bars > 1 || (bars == 1 && !Juncs->IsOnContour(i)))
            ++junctions;
    }
    Extended sum = 0;
    for (int32_t i = 0; i < Segms->Count(); ++i) {
        const TShSegment &s = Segms->Items[size_t(i)];
        if (s.Kind == 1) {
            // An arc counts by the first arc of its band; when no band can be made it adds nothing
            // to the length, though it is still in the returned bar count.
            if (const std::unique_ptr<TGeoArc[]> band = Segms->GetArcBand(i))
                sum += ArcLength(band[0]) * Scale;
        } else {
            sum += PntDistance(Juncs->Items[size_t(s.BeginJunc)].Pos, Juncs->Items[size_t(s.EndJunc)].Pos) * Scale;
        }
    }
    length = double(sum);
    return Segms->Count();
}
