/*
 * Builds an in-memory order for report tests and reads produced files back as text through outside
 * programs. The constructor of DemoData defines the fields of each dataset, creates it and then
 * appends its rows, and bind makes the filled sets known to a report under the aliases that
 * templates use. The two reader functions run a program, wait for it and return what it printed,
 * or a bracketed message in place of the text when it fails.
 */
#pragma once
#include "designer/reports/engine/Report.h"
#include "platform/dataset/MemDataSet.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace reports_test {

// The demo order of the report tests: positions, their glass units, hardware and handles as
// datasets under their aliases, and the order number as a variable.
struct DemoData {
    vh::db::MemDataSet Wins, Pack, Fur, Handles;

    static QByteArray picturePng(QColor color)
    {
        // The buffer writes straight into png, which is declared first and so is destroyed after
        // it.
        QImage image(80, 44, QImage::Format_RGB32);
        image.fill(color);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    explicit DemoData(int hardwareRows = 30)
    {
        using vh::db::FieldType;
        Wins.addFieldDef("WNUM_POS", FieldType::Integer);
        Wins.addFieldDef("WTYPE", FieldType::VarChar, 256);
        Wins.addFieldDef("WCOUNT", FieldType::Integer);
        Wins.addFieldDef("WCOST", FieldType::Double);
        Wins.addFieldDef("PIC", FieldType::Blob);
        Wins.createDataSet();
        // Position 1 occurs twice with different pictures and position 2 has an empty one, so the
        // rows cover both a repeated WNUM_POS and a missing image.
        Wins.appendRecord({1, "Окно", 2, 1000.50, picturePng(Qt::red)});
        Wins.appendRecord({1, "Окно", 1, 200.0, picturePng(Qt::blue)});
        Wins.appendRecord({2, "Балконная дверь", 1, 34.06, QByteArray()});

        Pack.addFieldDef("POS", FieldType::Integer);
        Pack.addFieldDef("FORMULA", FieldType::VarChar, 100);
        Pack.createDataSet();
        Pack.appendRecord({1, "4-16-4"});
        Pack.appendRecord({2, "4-10-4-10-4"});

        Fur.addFieldDef("ID", FieldType::Integer);
        Fur.addFieldDef("DESCR", FieldType::VarChar, 256);
        Fur.addFieldDef("CNT", FieldType::Integer);
        Fur.createDataSet();
        // CNT is twice the ID, so n rows add up to n * (n + 1): the default 30 rows give 930. With
        // 0 the set is created but stays empty.
        for (int i = 1; i <= hardwareRows; ++i)
            Fur.appendRecord({i, QStringLiteral("Петля %1").arg(i), i * 2});

        Handles.addFieldDef("ID", FieldType::Integer);
        Handles.addFieldDef("DESCR", FieldType::VarChar, 100);
        Handles.createDataSet();
        Handles.appendRecord({2, "белая"});
        Handles.appendRecord({5, "коричневая"});
    }

    void bind(TReport &report)
    {
        // The report gets the addresses of this object's own members, not copies of them.
        report.AddDataSet("frxWinsCDS", &Wins);
        report.AddDataSet("frxWinsPackCDS", &Pack);
        report.AddDataSet("frxFurCDS", &Fur);
        report.AddDataSet("frxHandlesDS", &Handles);
        report.SetVariable("OrderNo", "12-345");
    }
};

inline QString sourceFile(const QString &relative)
{
    return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/designer/reports/tests/") + relative;
}

// What pdftotext reads from a PDF file, in its layout.
inline QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The wait gives up after 30 seconds and also fails when the program can't be started. The
    // failure comes back as text, so a test that compares the result shows the reason.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The output of a reader script of the tests folder run by the system Python.
inline QString pythonReader(const QString &script, const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {sourceFile(script), file});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(script, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace reports_test
