#pragma once
#include <QString>
#include <cstdint>

class TOrderHost;

// What an item tab holds when it asks for a price: the texts of its count, length and width edits,
// its colour string (empty while its colour box is off), the ids of its selected rows and the
// purpose of its selected type.
struct TTabInput {
    QString Count;
    QString Length; // a net's height
    QString Width;
    QString Colors;
    int32_t ArticleId = 0;  // the selected colour row's article (a net's type)
    int32_t SupplierId = 0; // nets: the selected supplier
    QString Purp;           // sills: the selected type's purpose
    QString Descr;          // standard drips: the selected drip's description and colour
    int32_t ColorId = 0;
};

// The tab edit that holds an invalid value; the tab focuses it and adds nothing.
enum class TTabEdit : uint8_t { None, Count, Length, Width };

// The sale amount with the order's mark-up and discount when the mark-up switch is on.
void ApplyMarkup(const TOrderHost &host, double &amount);
