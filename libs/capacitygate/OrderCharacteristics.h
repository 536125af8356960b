#pragma once
#include <cstddef>
#include <cstdint>

// The order-characteristics record: the named quantities of an order ("win_all", "stand" per
// material, ...). The designer builds it and hands it by pointer to the production-day check
// library, so both sides include this one definition. It is packed and carries its own header
// and row sizes; the library refuses a record whose sizes are not the ones below.
//
// The builder owns the header, the row array and every row name (its own heap copy) and frees
// them; readers never change or keep any of it. Names are zero-terminated UTF-8.

#pragma pack(push, 1)

struct TOrdDescrRow {
    char *Name;        // parameter name
    char Mat;          // material letter 'P', 'W', 'A', 'V'; 0 for the whole order
    std::int32_t WS;   // workshop id; 0 for none
    std::uint8_t Func; // function code of average parameters; 0 in order rows
    double Val;
};

struct TOrdDescr {
    std::int32_t Size;    // OrdDescrHeaderSize
    std::int32_t SizeRow; // OrdDescrRowSize
    TOrdDescrRow *rows;   // null while there are no rows
    std::int32_t CntRows;
};

#pragma pack(pop)

inline constexpr std::int32_t OrdDescrHeaderSize = sizeof(TOrdDescr);
inline constexpr std::int32_t OrdDescrRowSize = sizeof(TOrdDescrRow);

static_assert(sizeof(void *) == 8, "the record is laid out for 64-bit pointers");
static_assert(OrdDescrHeaderSize == 20 && OrdDescrRowSize == 22);
static_assert(offsetof(TOrdDescr, rows) == 8 && offsetof(TOrdDescr, CntRows) == 16);
static_assert(offsetof(TOrdDescrRow, Mat) == 8 && offsetof(TOrdDescrRow, WS) == 9 &&
              offsetof(TOrdDescrRow, Func) == 13 && offsetof(TOrdDescrRow, Val) == 14);
