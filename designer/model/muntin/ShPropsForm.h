#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QString>
#include <cstdint>
#include <functional>

// What the muntin properties form shows or has just been asked to apply.
enum class TShPropsMode : int32_t {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Slanted = 3,
    SizeLine = 4,
    Arc = 5,
    ProfileChosen = 100, // the codes hold only while the form's apply call runs
    ChamberChosen = 101,
    EditModeChosen = 102,
};

// What a muntin layout uses of the muntin properties form ("Свойства шпросов") of a design
// window. The form implements it; model tests use a fake.
class TShPropsForm {
public:
    virtual TShPropsMode GetMode() const = 0;
    // Shows the mode's page.
    virtual void SetMode(TShPropsMode mode) = 0;
    // Mode none, empty offset and size edits, offset edits disabled, stored offsets zeroed.
    virtual void Clear() = 0;
    // The glass box of the bound layout, millimetres; the offsets from the lower and right
    // edges are taken from it.
    virtual void SetGlassSize(double width, double height) = 0;

    virtual void SetHorzOffset(double value) = 0;
    virtual void SetVertOffset(double value) = 0;
    // The selected bar's begin and end offsets.
    virtual void SetBeginOffset(TGeoPoint offset) = 0;
    virtual void SetEndOffset(TGeoPoint offset) = 0;
    // Offsets from the glass's top and left edges, millimetres.
    virtual double GetHorzOffset() const = 0;
    virtual double GetVertOffset() const = 0;
    virtual double GetSize() const = 0;
    virtual void ShowSize(double value) = 0;
    // The focus on the size edit with its whole text selected.
    virtual void SelectSize() = 0;

    // The chosen profile (0 none), its colour and width, and the chosen muntin system.
    virtual int32_t GetProfile() const = 0;
    virtual int32_t GetColour() const = 0;
    virtual double GetWidth() const = 0;
    virtual int32_t GetSystem() const = 0;
    // 0 not set, 1 outer, 2 inner.
    virtual int32_t GetChamber() const = 0;
    // 0 standard, 1 extended.
    virtual int32_t GetEditMode() const = 0;
    virtual void SetEditMode(int32_t mode) = 0;

    // ---- Filling the form for a layout put under edit.
    // Selects the profile and its muntin system in their lists (0: the first system's current
    // profile).
    virtual void SetProfile(int32_t profile) = 0;
    // The chamber choices of the field's glass unit with that many chambers (0 for none).
    virtual void SetChamberCount(int32_t count) = 0;
    // Selects the chamber (0 not set, 1 outer, 2 inner) among the choices there are.
    virtual void SetChamber(int32_t chamber) = 0;

    // The message memo.
    virtual void ClearMessages() = 0;
    virtual void AddMessage(const QString &text) = 0;
    // The apply call, bound to one layout.
    virtual void SetApply(std::function<void()> apply) = 0;

protected:
    ~TShPropsForm() = default;
};
