#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// The supplier XML catalogue kept in K_STORAGE.REF_XML: a root holding head records ("Header")
// and one "Data" element of items ("d"), Windows-1251 text. Widget-free: the export dialog builds
// it from the marked items and the catalogue stored before.

// The attributes of a head record and of an item, in the order they are written.
inline constexpr std::array<const char *, 7> HeaderAttributes{"Nummer", "Herkunft",   "Kunde",      "Name1",
                                                              "Name2",  "Kommission", "Lieferwoche"};
inline constexpr std::array<const char *, 7> ItemAttributes{"id",    "article", "koeff", "descr",
                                                            "color", "gabar",   "edizm"};

// The attribute texts of one element, in the order above; a missing attribute reads as empty.
using TCatalogueRecord = std::array<QString, 7>;

struct TSupplierCatalogue {
    std::vector<TCatalogueRecord> Headers;
    std::vector<TCatalogueRecord> Items;
};

// A stored catalogue that is not readable XML, nests too deep, or lacks a root or its "Data".
class TCatalogueUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A marked item of the export list.
struct TCatalogueItem {
    int32_t Id = 0;
    QString Descr;
    QString Color;
    std::optional<double> Gabar;
    std::optional<QString> Units; // the unit abbreviation, none for an unknown unit
};

// Reads a stored catalogue: the first element is the root whatever its name, its "Header"
// children, its first "Data" child and that one's "d" children; anything else is skipped.
TSupplierCatalogue ReadSupplierCatalogue(const QByteArray &bytes);
// The document: the declaration (version "1.0", encoding "windows-1251"), "root", the headers, "Data".
QByteArray WriteSupplierCatalogue(const TSupplierCatalogue &catalogue);

// The two head records of a first catalogue; the firm's short name goes into Name1 of the first.
std::vector<TCatalogueRecord> DefaultCatalogueHeaders(const QString &firmShortName);
// A stored item id read as a decimal integer after leading blanks; none without digits.
std::optional<int64_t> StoredItemId(const QString &text);
// The item written from the database: empty article, koeff "1", the size cut toward zero.
TCatalogueRecord NewCatalogueRecord(const TCatalogueItem &item);

// The catalogue to store: the stored headers (or, without a stored catalogue, the default ones)
// and one record per marked item in list order. An item found in the stored catalogue keeps its
// stored texts unless replace is set.
TSupplierCatalogue MergeSupplierCatalogue(const std::optional<TSupplierCatalogue> &stored,
                                          const std::vector<TCatalogueItem> &marked, bool replace,
                                          const QString &firmShortName);
