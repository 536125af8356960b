#pragma once
#include <QList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The bead styles of a profile system with the default gasket colour of each (0 when none), in
// the order the styles are listed.
class TShtpStylePairs {
public:
    void Clear() { FPairs.clear(); }
    void Add(int32_t style, int32_t seal) { FPairs.emplace_back(style, seal); }
    int Count() const { return static_cast<int>(FPairs.size()); }
    // The index among the listed gasket colours of the style's default one; -1 without a style,
    // for a style not held here or a default colour not listed.
    int DefaultSealIndex(std::optional<int32_t> style, const QList<int32_t> &seals) const;

private:
    std::vector<std::pair<int32_t, int32_t>> FPairs;
};
