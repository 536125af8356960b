#pragma once
#include "common/forms/UserFrm.h"
#include "designer/app/DesignerMain.h"
#include "designer/core/GlassDescr.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "designer/ui/MainForm.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <functional>

// The designer started on a demo copy with settled settings, logged in as MANAGER.
class RunningDesigner : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        writeSettledSettings();
    }
    void TearDown() override
    {
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

public:
    // The demo's bead and gasket and its supplier's 4-16-4 unit, all with prices.
    static TGlassDescr demoPricedGlass()
    {
        TGlassDescr glass;
        glass.IdShtpClr = 1;
        glass.IdShtp = 7;
        glass.IdShtpRes = 8;
        glass.IdProv = 1;
        glass.PckTp = 1;
        glass.GlsSz[0] = glass.GlsSz[1] = 4;
        glass.GlsTp[0] = glass.GlsTp[1] = 1;
        glass.FlrSz[0] = 16;
        glass.FlrTp[0] = 1;
        return glass;
    }

protected:
    // Runs the designer; once it is loaded, act runs on the main window and the program ends.
    // duringStart queues the answers the start-up asks for after the login.
    int run(vh::ui::ScriptedUi &ui, const std::function<void(TForm1 &)> &act, const std::function<void()> &duringStart)
    {
        return run(ui, act, QStringList(), duringStart);
    }
    // The same with the program's arguments.
    int run(vh::ui::ScriptedUi &ui, const std::function<void(TForm1 &)> &act, const QStringList &args = {},
            const std::function<void()> &duringStart = {})
    {
        ui.answerModal(vh::ui::mrOk, [this](QObject *form) {
            auto *login = qobject_cast<TUserFrm *>(form);
            login->edUser->setCurrentText(QStringLiteral("MANAGER"));
            login->edPass->setText(managerPassword);
        });
        if (duringStart)
            duringStart();
        QTimer watch;
        watch.setInterval(0);
        bool done = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // Not from the events pumped before the message loop (an opening at start-up).
            if (done || !Form1 || Loaded != 1 || !Form1->isVisible() || QThread::currentThread()->loopLevel() == 0)
                return;
            done = true;
            act(*Form1);
            Form1->Action(QStringLiteral("N20"))->trigger();
        });
        watch.start();
        return DesignerMain(args);
    }

    // What MANAGER types as the password (the embedded engine takes any).
    QString managerPassword;
};

// A running designer whose test order is written into every demo copy it starts on.
class RunningDesignerWithOrder : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        prepareOrder();
    }

    // A new demo copy and installation holding only the order.
    void freshOrder()
    {
        startAgain();
        writeSettledSettings();
        prepareOrder();
    }

    virtual void prepareOrder() = 0;
};
