#pragma once
#include "designer/reports/engine/PreparedReport.h"

#include <QString>
#include <QStringList>
#include <vector>

// The exports of a prepared report. Each writes its file (or files) and answers false, or an
// empty list, when it could not.

// Plain UTF-8 text: a line per row of texts, placed by their left edges; pages apart by a form feed.
bool ExportText(const TPreparedReport &report, const QString &path);
// One HTML file: every page a box of its size with its texts, lines, frames and pictures in place.
bool ExportHtml(const TPreparedReport &report, const QString &path);
// RTF: a paragraph per row of texts (tab stops at their left edges) and per picture, a page
// break between pages.
bool ExportRtf(const TPreparedReport &report, const QString &path);
// An Excel workbook: one sheet, a row per row of texts, columns by their left edges, numbers
// as numbers.
bool ExportXlsx(const TPreparedReport &report, const QString &path);
// A JPEG picture per page: "<name>_<page>.jpg" beside the path's name. The files written.
QStringList ExportJpeg(const TPreparedReport &report, const QString &path);

struct TWordExportOptions {
    std::vector<int> Pages; // 1-based; empty: all
    bool Pictures = true;
    bool PageBreaks = true;
};
// A Word document (.docx) built from a small template, as the RTF export lays it out.
bool ExportDocx(const TPreparedReport &report, const QString &path, const TWordExportOptions &options);
