#pragma once
#include "designer/reports/documents/DocumentBuilders.h"

#include <QSize>
#include <map>
#include <vector>

// A decorative-bar record of a construction's bar table.
struct TDocDecorRecord {
    QString Article, Descr, InColor, OutColor, Sides;
    float Price = 0; // per piece
};

// The decorative-bar tables of the positions' first constructions, and the decor total of the
// order (copies x price of every record).
struct TDocDecorTables {
    std::map<const TDocumentPosition *, std::vector<TDocDecorRecord>> Records;
    double Total = 0;
};

// The records of a bar table as the construction builds it; a short table gives the records it
// holds whole.
std::vector<TDocDecorRecord> ReadDecorRecords(const QByteArray &table, int32_t count);
TDocDecorTables BuildDecorTables(TDocumentSource &source);

// The WinsCDS row of a position with its pictures, glass units and decorative bars, then its
// sash rows; a constructed position's hardware goes into the summary.
void FillPositionRow(TDocumentContext &context, TDocumentPosition &position, const TDocDecorTables &decor,
                     QSize pictureSize, THardwareSummary &hardware);

// The construction's glass units as rows of WinsPackCDS under the current position; returns the
// colour of the first glazing bead when beadColor comes empty.
void FillGlassUnitRows(TDocumentContext &context, const TMainFrame &frame, QString &beadColor);
