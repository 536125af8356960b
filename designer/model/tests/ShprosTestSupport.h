#pragma once
#include "designer/model/ShPropsForm.h"
#include "designer/model/tests/ModelTestSupport.h"

// The muntin properties form as far as the layout binds it.
class FakeShPropsForm final : public TShPropsForm {
public:
    TShPropsMode GetMode() const override { return Mode; }
    void SetMode(TShPropsMode mode) override { Mode = mode; }
    void Clear() override
    {
        Mode = TShPropsMode::None;
        ++Cleared;
    }
    void SetGlassSize(double width, double height) override { Glass = {width, height}; }
    void SetHorzOffset(double) override {}
    void SetVertOffset(double) override {}
    void SetBeginOffset(TGeoPoint) override {}
    void SetEndOffset(TGeoPoint) override {}
    double GetHorzOffset() const override { return 0; }
    double GetVertOffset() const override { return 0; }
    double GetSize() const override { return 0; }
    void ShowSize(double value) override { Size = value; }
    void SelectSize() override { ++SizeSelected; }
    int32_t GetProfile() const override { return 0; }
    int32_t GetColour() const override { return 0; }
    double GetWidth() const override { return 0; }
    int32_t GetSystem() const override { return 0; }
    int32_t GetChamber() const override { return 0; }
    int32_t GetEditMode() const override { return 0; }
    void SetEditMode(int32_t) override {}
    void ClearMessages() override {}
    void AddMessage(const QString &) override {}
    void SetApply(std::function<void()>) override {}

    TShPropsMode Mode = TShPropsMode::None;
    int Cleared = 0;
    TGeoPoint Glass;
    double Size = 0;      // shown in the size edit
    int SizeSelected = 0; // times the size edit took the focus
};

class MuntinWindow : public FakeDesignWindow {
public:
    TShPropsForm *ShPropsForm() const override { return Form; }
    TShPropsForm *Form = nullptr;
};

