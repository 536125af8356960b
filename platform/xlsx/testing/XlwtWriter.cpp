/*
 * Turns a workbook into a JSON list of sheets and pipes it to a Python script, which writes the
 * .xls file with xlwt. Only number and text cells are passed on; empty cells and formulas are left
 * out, though a sheet without cells is still created. The script gets the target path as its
 * argument and its data from standard input.
 */
#include "platform/xlsx/testing/XlwtWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace vh::xlsx {

namespace {

// Reads the sheets as JSON from its input: numbers stay numbers, texts texts.
const char Script[] = R"(
import json, sys, xlwt
book = xlwt.Workbook()
for sheet in json.load(sys.stdin):
    out = book.add_sheet(sheet['name'])
    for row, column, value in sheet['cells']:
        out.write(row - 1, column - 1, value)
book.save(sys.argv[1])
)";

} // namespace

void writeWithXlwt(const Workbook &workbook, const QString &path)
{
    QJsonArray sheets;
    for (const Sheet &sheet : workbook.sheets) {
        QJsonArray cells;
        for (const auto &[place, cell] : sheet.cells()) {
            if (cell.kind == Cell::Kind::Number)
                cells.append(QJsonArray{place.first, place.second, cell.number});
            else if (cell.kind == Cell::Kind::Text)
                cells.append(QJsonArray{place.first, place.second, cell.text});
        }
        sheets.append(QJsonObject{{QStringLiteral("name"), sheet.name}, {QStringLiteral("cells"), cells}});
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Script), path});
    python.write(QJsonDocument(sheets).toJson(QJsonDocument::Compact));
    // json.load reads to the end of its input, so without closing the channel the script would
    // wait until the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        throw Error(("python3-xlwt did not write the workbook: " + python.readAllStandardError()).toStdString());
}

} // namespace vh::xlsx
