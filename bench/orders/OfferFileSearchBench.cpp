/*
 * Measures how long ScanOfferFiles takes to list a folder tree of small offer files. The tree is
 * written once, before timing starts, with a synthetic head and a filler body in each file. Each
 * iteration then scans the whole tree again and checks the number of rows.
 */
#include "designer/orders/offers/OfferFileSearch.h"

#include "platform/binary/BinaryIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One offer file: its head (own dealer chain of two GUIDs) and a short offer after it.
QByteArray OfferFile(int32_t id)
{
    // The fields are written one after another without names, so their order and the fixed text
    // widths are the format itself.
    vh::bin::BinaryWriter w;
    w.bytes(QByteArray("KSPF"));
    w.i32(3);
    w.i32(id);
    w.f64(45000.5);
    w.fixedText(QStringLiteral("ул. Лесная, %1").arg(id), 256);
    w.fixedText(QStringLiteral("+7 000"), 100);
    w.fixedText(QStringLiteral("Петров"), 100);
    w.fixedText(QString::number(id), 20);
    w.i32(8);
    w.i32(10);
    w.i32(20);
    w.i32(12);
    w.i32(21);
    w.i32(7);
    // Filler after the head, so that a file is more than its head.
    w.bytes(QByteArray(4096, 'x'));
    return w.take();
}

// 2000 offer files in a tree three levels deep: 10 folders of 10 subfolders, each holding 20 files.
void ScanningTwoThousandOfferFiles(benchmark::State &state)
{
    QTemporaryDir root;
    int32_t id = 0;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            const QString folder = root.filePath(QStringLiteral("%1/%2").arg(a).arg(b));
            // Creates both folder levels at once; opening a file for writing would not create
            // them.
            QDir().mkpath(folder);
            for (int f = 0; f < 20; ++f) {
                QFile file(folder + QStringLiteral("/offer%1.vhobp").arg(f));
                file.open(QIODevice::WriteOnly);
                // File names repeat from folder to folder, but the ids run on from 1 to 2000.
                file.write(OfferFile(++id));
            }
        }
    const TOfferFileFilter filter{[](const QByteArray &) { return 0; }, 7, false};
    for (auto _ : state) {
        const std::vector<TOfferFileRow> rows = ScanOfferFiles(root.path(), 3, filter);
        // 10 * 10 * 20 files; a scan that skips any fails the benchmark instead of looking fast.
        if (rows.size() != 2000)
            state.SkipWithError("not every file listed");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel("target 1 s");
}
BENCHMARK(ScanningTwoThousandOfferFiles)->Unit(benchmark::kMillisecond);

} // namespace
