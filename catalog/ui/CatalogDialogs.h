#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// The dialogs of other subsystems that the main window and its pages open, one call each (the
// catalog's start-up assigns those whose editors exist). A call left empty answers Cancel or
// nothing, and the command that would open it stays disabled.
struct TCatalogDialogs {
    // "Запросы SQL": the SQL editor window, modal.
    std::function<void()> Scripts;
    // "Что нового": the what's-new window for the file name (empty: none).
    std::function<void(const QString &fileName)> WhatsNew;
    // "VEZ" of the profiles page: the supplier choice (empty: none chosen), then the supplier XML
    // window for the chosen supplier's short name.
    std::function<QString()> GetPostDlg;
    std::function<void(const QString &supplier)> ExpVEZ;
    // "Импорт" of the profiles page: the profile import wizard on its first page.
    std::function<void()> ImpWiz;
    // "Типы стекол": the glass types editor.
    std::function<void()> GlassTpEdit;
    // The cutter parameter window for a cutter.
    std::function<void(int32_t cutterId)> WoodFrezPrm;
    // The welding-allowance editor; the welding menu is rebuilt when it closes.
    std::function<void()> DeltaWeld;
    // The sale price dialog: the factor and the addend after OK.
    std::function<std::optional<std::pair<double, double>>()> CalcProdCost;
    // The sills editor for a profile.
    std::function<void(int32_t profileId)> VodootlLoadSill;
};
