#pragma once
#include "designer/reports/documents/DocumentSource.h"
#include "designer/reports/documents/HardwareSummary.h"

#include "platform/db/Value.h"

#include <QByteArray>
#include <QImage>
#include <vector>

class TDocsDM;
namespace vh::db {
class DataSet;
}
class TMainFrame;
class TPlane;
struct TWorkLine;

// What the builders of one document share: the run's module and source, the price factor and
// the per-user switches.
struct TDocumentContext {
    TDocsDM &DM;
    TDocumentSource &Source;
    TDocumentLookup &Lookup;
    double Factor = 1;
    bool Grouping = true;
    bool OpeningNumbers = false;
    // The order's additional items, read once per run.
    std::vector<TDocAdditionalItem> Items;
};

// ---- The detail builders.
// FurCDS and HandlesCDS from the collected hardware; the summary is consumed.
void FillFurRows(TDocumentContext &context, THardwareSummary &&summary);
// WinsComplCDS for every sash of the construction, numbering on from sashNumber.
void FillComplRows(TDocumentContext &context, const TMainFrame &frame, int32_t &sashNumber);
// TrnsCDS and MskCDS for every sash, numbered as FillComplRows numbers them.
void FillSashRows(TDocumentContext &context, TMainFrame &frame, int32_t &sashNumber);
// MntgPosCDS from the installation.
void FillMountingRows(TDocumentContext &context, TDocumentMounting &mounting);
// BlkCDS: the block windows' pictures at that size.
void FillBlockPictures(TDocumentContext &context, int width, int height);
// Adds the work elements to cdsAll, copies times; hardware elements count under "FURN".
void AddWorkElemsToAll(TDocumentContext &context, const std::vector<TWorkLine> &elements, int32_t copies,
                       bool hardware);
// The construction's materials into cdsAll, its sashes' too.
void FillMaterialRows(TDocumentContext &context, const TMainFrame &frame, int32_t copies);

// ---- The lists.
// DopsCDS, and the glass additional items of LstPckCDS when the parameter asks for them.
void FillAdditionalItemLists(TDocumentContext &context);
// LstWinCDS, the per-opening rows of LstPckCDS, WinsLineCDS, DekorCDS and ShprosCDS of one
// position.
void FillPositionLists(TDocumentContext &context, TDocumentPosition &position, bool constructed);

// ---- Pictures of the documents.
// A picture side that a template asks for is held to this many pixels.
inline constexpr int MaxDocumentPictureSide = 2048;
int DocumentPictureSide(int side);
// The picture stream drawn as the documents draw it (200 x 200, Arial 15); empty when the stream
// cannot be drawn.
QByteArray DocumentStreamPicture(const QByteArray &stream);
// The bitmap as the stream a graphic field keeps.
QByteArray BitmapStream(const QImage &bitmap);
// A white bitmap framed black and crossed by both diagonals: a position without a drawing.
QImage CrossedPicture(int width, int height);

// ---- Small shared rules.
// The field of the dataset's current record.
void SetField(vh::db::DataSet &rows, const char *field, const vh::db::Value &value);
// Money as the currency fields keep it: four decimals.
vh::db::Value MoneyValue(double value);
// Width x height of an unprojected position: perimeter in metres and area in square metres.
double TypedPerimeter(const TDocumentPosition &position);
double TypedArea(const TDocumentPosition &position);
// The first outer opening of the construction; none.
TPlane *FirstOuterPlane(const TMainFrame &frame);
// A construction's profile text without the section names "рам=", "имп=", "ств=", its commas blanks.
QString CleanProfileText(QString text);
