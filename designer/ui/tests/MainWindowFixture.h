#pragma once
#include "designer/data/UserDM.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "testsupport/DesignerInstallation.h"

#include <memory>

// A position button that only knows its number and count.
class NumberButton final : public TSpeedPos {
public:
    explicit NumberButton(int32_t number, int32_t count = 1)
        : TSpeedPos(nullptr, 0, false, number, count, -1, nullptr), m_number(number), m_count(count)
    {
    }
    int32_t PositionNumber() const override { return m_number; }
    int32_t ItemCount() const override { return m_count; }
    void SetItemCount(int32_t count) override { m_count = count; }
    void ClearWindowLink() override {}
    void GoToPosition() override {}

private:
    int32_t m_number;
    int32_t m_count;
};

// The main window of MANAGER on a demo copy, with position windows it owns.
class MainWindowFixture : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        CurrentLogin = "MANAGER";
        CurrentPassword = "";
        form = std::make_unique<TForm1>(QStringList());
    }

    void TearDown() override
    {
        form.reset();
        CurrentLogin.clear();
        CurrentUserId = 0;
        DesignerInstallation::TearDown();
    }

    // A hidden PVC position window of the main window with that position number; a block
    // window when block is set, a product window of base when base is given.
    TForm2 *window(int32_t number, bool block = false, TForm2 *base = nullptr)
    {
        TDesignParams params;
        params.Mat = 1;
        params.BlockPosition = block;
        auto *w = new TForm2(form.get(), params);
        w->PositionButton = std::make_unique<NumberButton>(number);
        w->DelegateWindow = base;
        return w;
    }

    std::unique_ptr<TForm1> form;
};
