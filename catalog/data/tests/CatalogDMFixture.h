#pragma once
#include "catalog/data/CatalogDM.h"
#include "catalog/data/tests/FakeCatalogWindow.h"
#include "designer/data/UserDM.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

// A catalog installation on a fresh demo copy, the main data module made for the demo user with a
// fake main window. start() connects it; a test may change the database as SYSDBA before.
class CatalogDMTest : public vh::test::DesignerInstallation {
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

    FakeCatalogWindow window;
    TDMHooks hooks;
    std::unique_ptr<TDM> dm;
};
