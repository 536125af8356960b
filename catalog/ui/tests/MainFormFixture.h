#pragma once
#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogFrame.h"
#include "catalog/ui/MainForm.h"
#include "designer/data/UserDM.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <QTableView>
#include <QVBoxLayout>
#include <memory>

// An editor frame standing in for the real ones: it counts its refreshes and carries the children
// the main window looks for in some frames (the users panel, the price-period grid).
class TestFrame : public QWidget, public TCatalogFrame {
public:
    explicit TestFrame(QWidget *page) : QWidget(page)
    {
        auto *panel = new QWidget(this);
        panel->setObjectName("pnUMain");
        auto *grid = new QTableView(this);
        grid->setObjectName("tvCostHist");
    }
    void RefreshData() override { ++Refreshed; }
    void MainWindowClosing() override { ++ClosingTold; }

    int Refreshed = 0;
    int ClosingTold = 0;
};

// The main window with the main data module on a fresh demo copy, logged in as login (the demo
// user holds rights 1, 3, 6 and 55; CLERK only 3), with test frames for the instances named.
class MainFormTest : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        prepare({"insert into USERS (ID, LOGIN, DISABLED) values (2, 'CLERK', 0)",
                 "insert into RIGHTS_FOR_USR (USR, RGHT) values (2, 3)", "grant CATALOG to CLERK"});
    }

    void TearDown() override
    {
        form.reset();
        dm.reset();
        users.reset();
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

    // instances get test frames; factories adds real ones.
    TForm1 &start(const QString &login = "MANAGER", QStringList instances = {}, TCatalogDialogs dialogs = {},
                  TFrameFactories factories = {}, TDMHooks hooks = {})
    {
        // A second start in one test ends the first program before the next begins, as the
        // programs share their start-up window.
        dm.reset();
        form.reset();
        CurrentLogin = login;
        CurrentPassword = password;
        users = std::make_unique<TUserDM>();
        users->Role = "CATALOG";
        EXPECT_TRUE(users->Connect());
        UserDM = users.get();
        for (const QString &instance : instances)
            factories[instance] = [this, instance](QWidget *page, TDM &) {
                auto *frame = new TestFrame(page);
                frames[instance] = frame;
                return frame;
            };
        form = std::make_unique<TForm1>(factories, dialogs);
        dm = std::make_unique<TDM>(*form, std::move(hooks));
        dm->DataModuleCreate();
        form->BindDataModule(*dm);
        return *form;
    }

    // What start logs in with (the embedded engine takes any).
    QString password = "any";
    std::unique_ptr<TUserDM> users;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDM> dm;
    std::map<QString, TestFrame *> frames;
};
