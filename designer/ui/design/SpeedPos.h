#pragma once
#include <cstdint>

// The button of a position in the main window's position bar, as its design window sees it. The
// window owns its button: when it closes it cuts the button's link to it and frees it.
class TSpeedPos {
public:
    virtual ~TSpeedPos() = default;

    virtual int32_t PositionNumber() const = 0;
    // The position's item count.
    virtual int32_t ItemCount() const = 0;
    virtual void SetItemCount(int32_t count) = 0;
    // Forgets the design window and clears the button's flag.
    virtual void ClearWindowLink() = 0;
    // Presses the button: its position's window comes to the front.
    virtual void GoToPosition() = 0;
    // The position's items in production (IN_PODUCT_CNT); the position save rewrites none of a
    // position that has any.
    virtual int32_t InProductionCount() const { return 0; }
};
