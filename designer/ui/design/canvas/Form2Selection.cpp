/*
 * Gives three readings of the mixed selection that differ in how they treat an element that is not
 * a bar: one keeps its place as a null, one gives up the whole list, one skips it.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"

#include <type_traits>

static_assert(std::is_same_v<TForm2::TSelectedElement, TMainFrame::THighlight>,
              "a selected element is what a frame highlights");

std::vector<TImpost *> TForm2::SelectedElements() const
{
    std::vector<TImpost *> bars;
    bars.reserve(size_t(Selection.size()));
    for (const TSelectedElement &element : Selection) {
        const auto *bar = std::get_if<TImpost *>(&element);
        // The null keeps the indexes equal to those of Selection.
        bars.push_back(bar ? *bar : nullptr);
    }
    return bars;
}

QList<TImpost *> TForm2::SelectedBars(qsizetype count) const
{
    QList<TImpost *> bars;
    // A negative count takes the whole selection; any other must not exceed its size.
    for (const TSelectedElement &element : Selection.first(count < 0 ? Selection.size() : count)) {
        TImpost *const *bar = std::get_if<TImpost *>(&element);
        if (!bar || !*bar)
            return {};
        bars.append(*bar);
    }
    return bars;
}

QList<TPlane *> TForm2::SelectedPlanes() const
{
    QList<TPlane *> planes;
    for (const TSelectedElement &element : Selection)
        if (const auto *plane = std::get_if<TPlane *>(&element))
            planes.append(*plane);
    return planes;
}
