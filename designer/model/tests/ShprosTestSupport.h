/*
 * Stands in for the windows and remembered defaults that a muntin layout talks to, and turns a
 * layout into values a test can compare. The fakes store what the layout sends and answer from
 * plain fields that a test may set beforehand. The helpers read the layout's segments, which refer
 * to junctions by index, so ExpectConsistent is worth running before DescribeBars, which uses
 * those indices unchecked.
 */
#pragma once
#include "designer/model/muntin/MuntinDefaults.h"
#include "designer/model/muntin/ShPropsForm.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The muntin properties form: what the layout shows in it is recorded, what it reads is set by
// the test.
class FakeShPropsForm : public TShPropsForm {
public:
    TShPropsMode GetMode() const override { return Mode; }
    void SetMode(TShPropsMode mode) override { Mode = mode; }
    // Resets the mode alone; sizes, offsets and messages recorded earlier stay readable.
    void Clear() override
    {
        Mode = TShPropsMode::None;
        ++Cleared;
    }
    void SetGlassSize(double width, double height) override { Glass = {width, height}; }
    // Offsets make a round trip: the getters return what was last set, whether by the layout or by
    // the test.
    void SetHorzOffset(double value) override { HorzOffset = value; }
    void SetVertOffset(double value) override { VertOffset = value; }
    void SetBeginOffset(TGeoPoint offset) override { BeginOffset = offset; }
    void SetEndOffset(TGeoPoint offset) override { EndOffset = offset; }
    double GetHorzOffset() const override { return HorzOffset; }
    double GetVertOffset() const override { return VertOffset; }
    // Reads a different field from the one ShowSize writes, so input and output stay apart: after
    // ShowSize(120) with TypedSize 80, GetSize still gives 80.
    double GetSize() const override { return TypedSize; }
    void ShowSize(double value) override { Size = value; }
    void SelectSize() override { ++SizeSelected; }
    int32_t GetProfile() const override { return Profile; }
    int32_t GetColour() const override { return Colour; }
    double GetWidth() const override { return Width; }
    int32_t GetSystem() const override { return System; }
    int32_t GetChamber() const override { return Chamber; }
    int32_t GetEditMode() const override { return EditMode; }
    void SetEditMode(int32_t mode) override { EditMode = mode; }
    void SetProfile(int32_t profile) override { Profile = profile; }
    void SetChamberCount(int32_t count) override { ChamberCount = count; }
    void SetChamber(int32_t chamber) override { Chamber = chamber; }
    void ClearMessages() override { Messages.clear(); }
    void AddMessage(const QString &text) override { Messages << text; }
    // The callback is dropped, so a test cannot trigger it through this form.
    void SetApply(std::function<void()>) override {}

    TShPropsMode Mode = TShPropsMode::None;
    int Cleared = 0;
    TGeoPoint Glass;
    double Size = 0;      // shown in the size edit
    int SizeSelected = 0; // times the size edit took the focus
    double TypedSize = 0; // what the size edit holds
    double HorzOffset = 0, VertOffset = 0;
    TGeoPoint BeginOffset, EndOffset;
    int32_t Profile = 0, Colour = 0, System = 0, Chamber = 0, EditMode = 0;
    double Width = 0;
    int32_t ChamberCount = 0;
    QStringList Messages;
};

// A design window with the muntin properties form and the muntin editing mode.
class MuntinWindow : public FakeDesignWindow {
public:
    TShPropsForm *ShPropsForm() const override { return Form; }
    // Records repeated requests for the same mode too, so Modes shows how often and in what order
    // it was asked, while EditMode holds the latest.
    void SetEditMode(TEditMode mode) override
    {
        Modes.push_back(mode);
        EditMode = mode;
    }
    void PressShModeSel() override { ++SelectToolPressed; }
    bool PropsPanelWide() const override { return PanelWide; }
    // Leaves no count: two toggles look the same as none.
    void TogglePropsPanel() override { PanelWide = !PanelWide; }
    void HideShPropsForm() override { FormHidden = true; }
    void ShowBlockLayout() override { ++BlockLayoutShown; }

    // Not owned; null until the test assigns a form that outlives its use here.
    TShPropsForm *Form = nullptr;
    std::vector<TEditMode> Modes; // asked of SetEditMode, in order
    int SelectToolPressed = 0;
    bool PanelWide = true;
    bool FormHidden = false;
    int BlockLayoutShown = 0;
};

// The main window's remembered muntin system and profile.
struct FakeMuntinDefaults final : TMuntinDefaults {
    // Registers itself globally for its lifetime. The destructor clears the pointer
    // unconditionally, so keep one instance at a time.
    FakeMuntinDefaults() { MuntinDefaults = this; }
    ~FakeMuntinDefaults() { MuntinDefaults = nullptr; }
    // What is remembered comes straight back as the default, and both values are 0 before the
    // first call.
    void RememberMuntin(int32_t systemId, int32_t profileId) override
    {
        System = systemId;
        Profile = profileId;
    }
    int32_t DefaultMuntinSystem() const override { return System; }
    int32_t DefaultMuntinProfile() const override { return Profile; }
    int32_t System = 0, Profile = 0;
};

// Ends counted per junction, as BarCount must tell them, and every index in range.
inline void ExpectConsistent(const TShpros &layout)
{
    std::vector<int32_t> ends(size_t(layout.Juncs->Count()), 0);
    for (const TShSegment &s : layout.Segms->Items) {
        // ASSERT rather than EXPECT, because a bad index must leave the function before it is used
        // on the vector below. Only this helper returns; the calling test goes on.
        ASSERT_GE(s.BeginJunc, 0);
        ASSERT_LT(s.BeginJunc, layout.Juncs->Count());
        ASSERT_GE(s.EndJunc, 0);
        ASSERT_LT(s.EndJunc, layout.Juncs->Count());
        ++ends[size_t(s.BeginJunc)];
        ++ends[size_t(s.EndJunc)];
    }
    for (int32_t i = 0; i < layout.Juncs->Count(); ++i)
        EXPECT_EQ(layout.Juncs->Items[size_t(i)].BarCount, ends[size_t(i)]) << "junction " << i;
}

using Bars = std::set<std::string>;
using Segment = std::pair<TGeoPoint, TGeoPoint>;

// Rounded to hundredths, without a trailing fraction.
inline std::string Number(Extended v)
{
    // 333.3333 becomes 333.33 and 500.001 becomes 500, so small rounding differences do not break
    // a comparison. A tiny negative such as -0.001 rounds to negative zero, which the next line
    // turns into a plain 0.
    const double r = std::round(double(v) * 100) / 100;
    return QString::number(r == 0 ? 0.0 : r, 'g', 10).toStdString();
}

// "x1,y1-x2,y2" of each bar (of the selected ones only when asked), the smaller end first.
inline Bars DescribeBars(const TShpros &layout, bool selectedOnly = false)
{
    // A set makes the result independent of segment order, but bars with equal text merge into one
    // entry, so it cannot be used to count duplicates.
    Bars out;
    for (const TShSegment &s : layout.Segms->Items) {
        if (selectedOnly && !s.Selected)
            continue;
        // The positions are copied, so swapping them leaves the layout untouched.
        TGeoPoint a = layout.Juncs->Items[size_t(s.BeginJunc)].Pos, b = layout.Juncs->Items[size_t(s.EndJunc)].Pos;
        // X decides and Y breaks a tie: a bar drawn from (500, 600) to (500, 0) reads
        // "500,0-500,600", the same as one drawn the other way.
        if (b.X < a.X || (b.X == a.X && b.Y < a.Y))
            std::swap(a, b);
        out.insert(Number(a.X) + "," + Number(a.Y) + "-" + Number(b.X) + "," + Number(b.Y));
    }
    return out;
}
