#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

namespace vh::bin {
class BinaryReader;
class BinaryWriter;
} // namespace vh::bin

// The picture stream: the flat, resolution-free drawing of a construction or an opening that the
// model writes and the painters read. A 9-byte header (the ratio W / H of the depicted outline as
// a double, a byte of layout flags), then records: an int32 kind and an int32 length, and the
// kind's payload. Points are two floats in picture units (the outline's larger side is 1, y grows
// downward); measured values are doubles in millimetres. Little-endian throughout.

// The record kinds with their stored values; any other value is an opaque record.
enum class TPictureRecord : int32_t {
    BarOutline = 1,    // the closed outline of one bar
    Contour = 2,       // a closed contour: a frame's, a sash's or an opening's
    OpeningMark = 3,   // three points: the opening-direction mark of a sash
    Dimension = 4,     // two points, the value and the dimension flags
    Reserved = 5,      // no payload
    RadiusLabel = 6,   // two points and the radius of an arc side
    HeightLabel = 7,   // two points and the rise of an arc side
    OpeningNumber = 8, // one point and the running number of a glass opening
    OutlineSwitch = 9, // no payload: contours are outlined from here
    Segments = 10,     // points in pairs, a straight segment each
    Opaque = 11,       // bytes painters skip
    GlazingBars = 12,  // a count and the items of a glazing-bar set
};

// Items of a glazing-bar set.
enum class TGlazingItem : int32_t { Straight = 0, Arc = 1, Junction = 2 };

inline constexpr int PictureHeaderSize = 9;
inline constexpr int PictureHeadSize = 8;
inline constexpr int PicturePointSize = 8;
// Points of a glazing-bar item by its kind: 4 outline corners, 202 along an arc's two outlines,
// 4 corners of a junction's square.
inline constexpr int GlazingStraightPoints = 4;
inline constexpr int GlazingArcPoints = 202;
inline constexpr int GlazingJunctionPoints = 4;

// Bits of the header's layout flags.
namespace PictureLayout {
inline constexpr uint8_t OneRow = 1;      // horizontal dimensions take one row, else two
inline constexpr uint8_t OneColumn = 2;   // vertical dimensions take one column, else two
inline constexpr uint8_t RowAbove = 4;    // a row is kept free above the picture
inline constexpr uint8_t ColumnRight = 8; // a column is kept free at the right
inline constexpr uint8_t AroundBox = 16;  // dimensions are laid out around the picture's box
} // namespace PictureLayout

// Bits of a dimension record's flags.
namespace PictureDimension {
inline constexpr uint8_t Horizontal = 1;
inline constexpr uint8_t Vertical = 2;
inline constexpr uint8_t Outer = 4; // the outer row: an overall dimension
inline constexpr uint8_t Free = 8;  // drawn where it stands, its value on an opaque background
} // namespace PictureDimension

struct TPicturePoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TPicturePoint &, const TPicturePoint &) = default;
};

void WritePictureHeader(vh::bin::BinaryWriter &stream, double ratio, uint8_t layout);
void WritePictureHead(vh::bin::BinaryWriter &stream, TPictureRecord kind, int32_t length);
// The head of a record of that many points.
void WritePicturePointsHead(vh::bin::BinaryWriter &stream, TPictureRecord kind, int pointCount);
void WritePicturePoint(vh::bin::BinaryWriter &stream, TPicturePoint p);

struct TPictureHeader {
    double Ratio = 0;
    uint8_t Layout = 0;
};

struct TGlazingBarItem {
    int32_t Kind = 0; // a TGlazingItem value; any other kind carries no points
    std::vector<TPicturePoint> Points;
};

// One record as read: its kind and what its payload holds.
struct TPictureRecordData {
    TPictureRecord Kind = TPictureRecord::Reserved;
    int32_t Length = 0;
    std::vector<TPicturePoint> Points;
    double Value = 0;   // dimension value, radius, height
    uint8_t Flags = 0;  // dimension flags
    int32_t Number = 0; // opening number
    std::vector<TGlazingBarItem> Items;
};

// Walks the records of a stream. Kinds 5 and 9 carry no payload whatever their length says; a
// record (or a glazing-bar item) that would run past the end ends the walk, as does a length
// that cannot be; nothing is allocated for more than the bytes hold. A stream shorter than its
// header has no records.
class TPictureStreamReader {
public:
    explicit TPictureStreamReader(const QByteArray &stream);
    ~TPictureStreamReader();

    bool HasHeader() const { return FHasHeader; }
    const TPictureHeader &Header() const { return FHeader; }
    // The next record; false at the end or where the rest is damaged.
    bool Next(TPictureRecordData &record);
    // Where the walk stands, in bytes from the start.
    int Position() const;

private:
    bool Take(int count);
    bool ReadPoints(int count, std::vector<TPicturePoint> &points);

    std::unique_ptr<vh::bin::BinaryReader> FIn;
    bool FHasHeader = false;
    bool FEnded = false;
    TPictureHeader FHeader;
};

// Whether a record of that kind follows the header.
bool PictureHasRecord(const QByteArray &stream, TPictureRecord kind);
