#pragma once
#include "catalog/data/CatalogDM.h"
#include "catalog/data/tests/FakeCatalogWindow.h"
#include "catalog/editing/CatalogMainLink.h"
#include "designer/data/UserDM.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace vh::test {

// The main window as an editor sees it, recording what the editor asks of it.
class RecordingMainLink : public TCatalogMainLink {
public:
    int32_t SelectedKitId() const override { return SelectedKit; }
    TCatalogTreeNode KitTreeCopy() const override { return KitTree; }
    void SelectSameTreePath(const QTreeWidget &, QTreeWidget &) override
    {
        Calls << QStringLiteral("SelectSameTreePath");
    }
    void SelectKitAs(const QTreeWidget &) override { Calls << QStringLiteral("SelectKitAs"); }
    void FillWoodCutterGrid() override { Calls << QStringLiteral("FillWoodCutterGrid"); }
    void ShowTab(const QString &page) override { Calls << QStringLiteral("ShowTab ") + page; }

    int32_t SelectedKit = 0;
    TCatalogTreeNode KitTree;
    QStringList Calls;
};

// An editor of the catalog tested without the main window: the main data module on a fresh demo
// copy, logged in as the demo manager, scripted message boxes and modal runs, a recording link.
// start() connects the module; a test may change the database as SYSDBA before.
class CatalogTest : public DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        CurrentLogin = QStringLiteral("manager"); // the module asks for the upper-case account
        CurrentPassword = QStringLiteral("any");
    }

    void TearDown() override
    {
        dm.reset();
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

    TDM &start()
    {
        dm = std::make_unique<TDM>(window, hooks);
        dm->DataModuleCreate();
        return *dm;
    }

    // Runs the event loop for ms milliseconds: the timers of the module fire.
    static void wait(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    vh::ui::ScriptedUi ui;
    FakeCatalogWindow window;
    TDMHooks hooks;
    RecordingMainLink link;
    std::unique_ptr<TDM> dm;
};

} // namespace vh::test
