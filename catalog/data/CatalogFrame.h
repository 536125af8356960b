#pragma once

// An editor frame hosted on a page of the catalog's main window. The window calls RefreshData
// each time the frame's page is shown (at the page's refresh step): the frame closes and reopens
// its lists, lookups first.
class TCatalogFrame {
public:
    virtual ~TCatalogFrame() = default;
    virtual void RefreshData() = 0;
    // The main window closes: work still running stops at its next check (the Excel export).
    virtual void MainWindowClosing() {}
};
