#pragma once
#include <QString>
#include <array>

// The 36 pages of the main window's page control pgMain, in page order. A page hosts the frame of
// Instance (registered by its editor) or content of the main window itself (no instance). Showing a
// page refreshes its frame at the page-show step RefreshStep (0: never).
struct TCatalogPageDef {
    int Index;
    const char *Name;
    const char *Caption;
    const char *Instance;
    int RefreshStep;
};

inline constexpr int CatalogPageCount = 36;
const std::array<TCatalogPageDef, CatalogPageCount> &CatalogPages();
// The page of that component name, or none.
const TCatalogPageDef *FindCatalogPage(const QString &name);
