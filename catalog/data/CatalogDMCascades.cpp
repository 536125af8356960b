// The cascades of the main data module: the datasets of the page in front follow the current
// profile system, profile, hardware system, glass supplier and bead style.
#include "catalog/data/CatalogDM.h"

#include "catalog/data/WaitCursor.h"
#include "designer/data/DataSetSetup.h"

using vh::db::QueryDataSet;
using vh::db::Value;

namespace {

// One query parameter: its name as a Latin-1 literal without the colon, and the value to bind.
// Callers build these inside braces, so they live only as long as the ReopenWith call.
struct ParamValue {
    const char *name;
    Value value;
};

// Closes ds, gives it these parameters and opens it again.
void ReopenWith(QueryDataSet &ds, std::initializer_list<ParamValue> params)
{
    // The close comes first so that the open below runs the query afresh with the new values
    // instead of keeping rows read for the old ones.
    ds.close();
    for (const ParamValue &p : params)
        ds.setParam(QString::fromLatin1(p.name), p.value);
    ds.open();
}

} // namespace

// Only datasets that belong to the page in front are reopened here; those of other pages keep
// their previous parameters. The wood cutter hook and the two window calls after it don't depend
// on the page.
void TDM::ProfSysAfterScroll(QObject *Sender)
{
    // A call that passes a sender does nothing; the cascade runs only when called with null.
    if (Sender)
        return;
    const QString page = Window.ActivePageName();
    const int32_t sys = ProfSysId();
    if (page == QLatin1String(CatalogPage::Compatibility))
        ReopenWith(Compat, {{"PROF_SYS", sys}, {"WIN_TYPE", CurrentId(WinTypes)}, {"PROF_TYPE", CurrentId(ProfTypes)}});
    if (page == QLatin1String(CatalogPage::Colors) || page == QLatin1String(CatalogPage::Profiles))
        ReopenWith(Colors, {{"PROF_SYS", sys}});
    if (page == QLatin1String(CatalogPage::Profiles)) {
        // Profs goes back to the ProfsSql it was set up with, so the reopen runs that statement
        // whatever text the dataset held before.
        Profs.setSql(QString::fromLatin1(ProfsSql));
        ReopenWith(Profs, {{"PROF_SYS", sys}});
        // The ProfBrus query has no parameters, so a plain reopen is enough to reread it.
        Reopen(ProfBrus);
    }
    // FurSubTypes depends on the window type alone; the profile system isn't part of its filter.
    if (page == QLatin1String(CatalogPage::Hardware))
        ReopenWith(FurSubTypes, {{"WIN_TP_ID", CurrentId(WinTypes)}});
    if (page == QLatin1String(CatalogPage::Beads)) {
        ReopenWith(ShtapStyle, {{"PROF_SYS", sys}});
        FillBeadTable();
    }
    // The hook may be unset. The grid is filled only after the hook has run, and is left as it is
    // when there is none.
    if (Hooks.ReopenWoodCutters) {
        Hooks.ReopenWoodCutters(sys);
        Window.FillWoodCutterGrid();
    }
    Window.SetShowAllRecords(false);
    Window.ShowSillConstruction();
    if (page == QLatin1String(CatalogPage::ProfileSystems))
        Window.RefreshFrame(QStringLiteral("frmProfSysPrms1"));
}

void TDM::ProfsAfterScroll(QObject *Sender)
{
    if (Sender)
        return;
    const int32_t profile = CurrentId(Profs);
    ReopenWith(IrnProfs, {{"PROF_ID", profile}});
    if (Hooks.SetProfileId)
        Hooks.SetProfileId(profile);
}

// Components follow the current hardware system on each call that gets past the sender check,
// while the groups follow only a system that is neither pinned nor hidden.
void TDM::FurSysAfterScroll(QObject *Sender)
{
    if (Sender)
        return;
    TWaitCursor wait;
    const int32_t system = CurrentId(FurSys);
    // FurCompon is the master of FurCompon_PrnInvoce, so the detail closes before it and opens
    // after it, when there is a current component to supply the detail's ID.
    FurCompon_PrnInvoce.close();
    FurCompon.close();
    FurCompon.setParam(QStringLiteral("SYST_ID"), system);
    FurCompon.open();
    FurCompon_PrnInvoce.open();
    if (Hooks.ReopenOperationGroups)
        Hooks.ReopenOperationGroups(system);
    // The active check must come first: it keeps HIDN from being looked up on a closed dataset.
    const bool hidden = FurSys.active() && FurSys.fieldByName(QStringLiteral("HIDN")).asString() == QLatin1String("Y");
    // FurGroups and FurGroupsSystemId change together or not at all. Moving from system 5 to a
    // hidden system 7 shows the components of 7, while the groups and the stored ID stay at 5.
    if (Window.FurSystemPinned() || hidden)
        return;
    FurGroupsSystemId = system;
    ReopenWith(FurGroups, {{"SYST", FurGroupsSystemId}});
}

// The supplier's datasets are reopened before the lists are built, because both loops below read
// the rows just fetched.
void TDM::GlassProvAfterScroll()
{
    const int32_t prov = GlassProvId();
    ReopenWith(FrameSz, {{"PROV", prov}});
    OpenGlSupportGrp(prov, 0);
    ReopenWith(Fillers, {{"PROV", prov}});
    ReopenWith(CostGlass, {{"PROV", prov}});
    Window.ComboBox2Change();
    Window.ComboBox4Change();
    Window.ComboBox3Change();

    QStringList sizes;
    // The column index is looked up once, and the loop then reads cells by row and column number.
    const int size = FrameSz.fieldByName(QStringLiteral("FRAM_SZ")).index();
    // The cast to an integer drops the decimals, so a width of 16.0 is listed as "16".
    for (int row = 0; row < FrameSz.recordCount(); ++row)
        sizes << QString::number(static_cast<qint64>(FrameSz.valueAt(row, size).asDouble()));
    Window.SetFrameSizeList(sizes);

    // Each entry pairs the text with the filler's ID, so a choice can be traced back to its
    // record.
    TIdTextList fillers;
    const int descr = Fillers.fieldByName(QStringLiteral("DESCR")).index();
    const int id = Fillers.fieldByName(QStringLiteral("ID")).index();
    for (int row = 0; row < Fillers.recordCount(); ++row)
        fillers << TIdText{Fillers.valueAt(row, descr).asString(), Fillers.valueAt(row, id).asInt()};
    Window.SetFillerList(fillers);

    ReopenWith(GlassNStand, {{"PROV_ID", prov}});
}

// Beads and seals are both filtered by system and style together, so a change of either makes both
// lists stale. The bead table is filled last, after its datasets are open.
void TDM::ShtapStyleAfterScroll()
{
    const int32_t sys = ProfSysId();
    const int32_t style = CurrentId(ShtapStyle);
    ReopenWith(ShtForStyle, {{"PROF_SYS", sys}, {"STYLE", style}});
    ReopenWith(RezForStyle, {{"PROF_SYS", sys}, {"STYLE", style}});
    FillBeadTable();
}
