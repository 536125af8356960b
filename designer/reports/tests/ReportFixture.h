#pragma once
#include "designer/reports/engine/Report.h"
#include "platform/dataset/MemDataSet.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace reports_test {

// The demo order of the report tests: positions, their glass units, hardware and handles as
// datasets under their aliases, and the order number as a variable.
struct DemoData {
    vh::db::MemDataSet Wins, Pack, Fur, Handles;

    static QByteArray picturePng(QColor color)
    {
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
        report.AddDataSet("frxWinsCDS", &Wins);
        report.AddDataSet("frxWinsPackCDS", &Pack);
        report.AddDataSet("frxFurCDS", &Fur);
        report.AddDataSet("frxHandlesDS", &Handles);
        report.SetVariable("OrderNo", "12-345");
    }
};

// The texts of a prepared page in the order they were placed; of a report, page after page.
inline QStringList pageTexts(const TPreparedPage &page)
{
    QStringList texts;
    for (const TPreparedItem &item : page.Items)
        if (item.ItemKind == TPreparedItem::Kind::Text)
            texts << item.Text;
    return texts;
}
inline QStringList reportTexts(const TPreparedReport &report)
{
    QStringList texts;
    for (const TPreparedPage &page : report.Pages)
        texts << pageTexts(page);
    return texts;
}

inline QString sourceFile(const QString &relative)
{
    return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/designer/reports/tests/") + relative;
}

// What pdftotext reads from a PDF file, in its layout.
inline QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How many pixels of a rendered page differ clearly from its golden picture in the tests' data
// folder; ORV_UPDATE_GOLDEN=1 writes the golden picture anew. A page of another size differs
// everywhere. Font hinting may move a few edge pixels; a moved or missing band moves thousands.
inline int goldenPageDifference(const QImage &page, const QString &goldenName)
{
    const QString golden = sourceFile(QStringLiteral("data/") + goldenName);
    if (qEnvironmentVariableIntValue("ORV_UPDATE_GOLDEN") == 1)
        page.save(golden);
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    if (expected.size() != page.size())
        return page.width() * page.height();
    int differing = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor a = page.pixelColor(x, y), b = expected.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 96)
                ++differing;
        }
    return differing;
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
