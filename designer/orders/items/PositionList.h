#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// A design window's list of its position's additional items, as the additional-items window
// echoes lines into it: each entry a text with the LOC_ID of its line.
class TPositionList {
public:
    virtual ~TPositionList() = default;
    virtual void AddEntry(const QString &text, int32_t locId) = 0;
    // The LOC_ID of the selected entry; none without a selection.
    virtual std::optional<int32_t> SelectedLocId() const = 0;
    virtual void SetSelectedText(const QString &text) = 0;
};
