/*
 * Loads and stores the new-window defaults of each material and settles some glass questions for
 * the dialog. SectionOf turns a material number into a getter and setter pair, so that reading and
 * writing run through the same code for the three sections. An unknown material has no pair, and
 * both directions then do nothing. Glass is written key by key but read back through the
 * material's own glass getter.
 */
#include "designer/ui/NewWindowDefaults.h"

#include "designer/core/LocalSettings.h"
#include "designer/util/DescrUtils.h"

namespace {

// The integer getter and setter of a material's section.
using TGetter = bool (TLocalSettings::*)(const QString &, int32_t &) const;
using TSetter = void (TLocalSettings::*)(const QString &, int32_t);

// Getter and setter always belong to the same section; mixing them would store a material's values
// where its reader does not look.
struct TSection {
    TGetter Get;
    TSetter Set;
};

std::optional<TSection> SectionOf(int32_t material)
{
    switch (material) {
    case 1:
        return TSection{&TLocalSettings::GetDefsInt, &TLocalSettings::SetDefsInt};
    case 2:
        return TSection{&TLocalSettings::GetWoodDefsInt, &TLocalSettings::SetWoodDefsInt};
    case 3:
        return TSection{&TLocalSettings::GetWoodAlumDefsInt, &TLocalSettings::SetWoodAlumDefsInt};
    default:
        return std::nullopt;
    }
}

} // namespace

TGlassDescr BuiltInGlassUnit()
{
    // Indexes 0 and 1 are the two panes and index 0 of the filling is the spacer between them. The
    // third pane and the second spacer keep the initial values of TGlassDescr.
    TGlassDescr glass;
    glass.GlsTp[0] = glass.GlsTp[1] = 1;
    glass.GlsSz[0] = glass.GlsSz[1] = 4;
    glass.FlrTp[0] = 1;
    glass.FlrSz[0] = 16;
    glass.PckTp = 1;
    return glass;
}

std::optional<TStoredWindowDefaults> ReadStoredDefaults(TLocalSettings &settings, int32_t material)
{
    const std::optional<TSection> section = SectionOf(material);
    TStoredWindowDefaults d;
    // "prof" decides whether the section counts as stored. The results of the later reads are not
    // looked at; those fields start from -1.
    if (!section || !(settings.*section->Get)(QStringLiteral("prof"), d.ProfSys))
        return std::nullopt;
    (settings.*section->Get)(QStringLiteral("col"), d.Color);
    (settings.*section->Get)(QStringLiteral("fur_sys"), d.FurSys);
    (settings.*section->Get)(QStringLiteral("shtp"), d.Shtp);
    (settings.*section->Get)(QStringLiteral("col_dop"), d.ColDop);
    (settings.*section->Get)(QStringLiteral("sds"), d.Sides);
    switch (material) {
    case 1:
        settings.GetGlassDefaults(d.Glass);
        break;
    case 2:
        settings.GetWoodGlassDefaults(d.Glass);
        settings.GetWoodColorDefaults(d.WoodColors);
        break;
    // Only material 3 gets here, since SectionOf has already turned away other numbers.
    default:
        settings.GetWoodAlumGlassDefaults(d.Glass);
        settings.GetWoodAlumColorDefaults(d.WoodColors);
        break;
    }
    return d;
}

void WriteStoredDefaults(TLocalSettings &settings, int32_t material, const TStoredWindowDefaults &defaults)
{
    const std::optional<TSection> section = SectionOf(material);
    if (!section)
        return;
    const auto set = [&](const char *name, int32_t value) { (settings.*section->Set)(QLatin1String(name), value); };
    const TGlassDescr &g = defaults.Glass;
    set("prof", defaults.ProfSys);
    set("col", defaults.Color);
    set("fur_sys", defaults.FurSys);
    set("shtp", defaults.Shtp);
    set("col_dop", defaults.ColDop);
    set("sds", defaults.Sides);
    set("glassed", g.IsSet);
    // Keys count from 1 and the arrays from 0: "gls1" holds GlsTp[0] and "sz3" holds GlsSz[2].
    const char *const panes[] = {"gls1", "gls2", "gls3"};
    const char *const sizes[] = {"sz1", "sz2", "sz3"};
    for (int i = 0; i < 3; ++i)
        set(panes[i], g.GlsTp[i]);
    for (int i = 0; i < 3; ++i)
        set(sizes[i], g.GlsSz[i]);
    set("flr1", g.FlrTp[0]);
    set("flr2", g.FlrTp[1]);
    set("flrSz1", g.FlrSz[0]);
    set("flrSz2", g.FlrSz[1]);
    set("pckTp", g.PckTp);
    set("prov", g.IdProv);
    // The page is common to the materials, so it goes through SetDefsInt even for wood. Material 3
    // is stored as 2, which StoredActiveMaterial turns back into 3.
    settings.SetDefsInt(QStringLiteral("active_page"), material - 1);
    if (material == 2)
        settings.SaveWoodColorDefaults(defaults.WoodColors);
    else if (material == 3)
        settings.SaveWoodAlumColorDefaults(defaults.WoodColors);
}

int32_t StoredActiveMaterial(const TLocalSettings &settings)
{
    // Starts at 0, so a missing key gives material 1; a stored 5 also gives 1.
    int32_t page = 0;
    settings.GetDefsInt(QStringLiteral("active_page"), page);
    return page >= 0 && page <= 2 ? page + 1 : 1;
}

void ApplyPaintToSandwich(TGlassDescr &glass, int32_t paintFlags, const QString &paintColors)
{
    if (!glass.IsSandwich())
        return;
    // The third part of the text is split off but not used. Of the glass, only FlrTp[0], GlsTp[1]
    // and GlsTp[2] change; the first pane code stays.
    QString outside, inside, rebate;
    SplitDescr3(paintColors, outside, inside, rebate);
    glass.FlrTp[0] = paintFlags;
    glass.GlsTp[1] = outside.toInt();
    glass.GlsTp[2] = inside.toInt();
}

bool SupplierAllowed(const TGlassDescr &glass, const QVector<int32_t> &allowed)
{
    return glass.IsSandwich() || allowed.isEmpty() || allowed.contains(glass.IdProv);
}
