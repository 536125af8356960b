// Dealer packages carry whole reference tables as client-dataset packets: a hundred thousand rows
// of a priced material list written and read back. The bytes per second are the packet's; the
// goal is 50 MB/s or more each way.
#include "platform/dataset/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using vh::db::FieldDef;
using vh::db::FieldType;
using vh::db::MemDataSet;
using vh::db::Value;

constexpr int PacketRows = 100000;

void fillMaterials(MemDataSet &rows)
{
    rows.addFieldDef("ID", FieldType::Integer);
    rows.addFieldDef("ART", FieldType::VarChar, 20);
    rows.addFieldDef("DESCR", FieldType::VarChar, 256);
    rows.addFieldDef(FieldDef{"COST", FieldType::Numeric, 8, 4, false});
    rows.addFieldDef("GABAR", FieldType::Double);
    rows.addFieldDef("LASTUPD", FieldType::Timestamp);
    rows.createDataSet();
    const QDateTime changed(QDate(2026, 12, 14), QTime(13, 45, 30));
    for (int i = 0; i < PacketRows; ++i)
        rows.appendRecord({Value(i), Value(QStringLiteral("ART-%1").arg(i)),
                           Value(QStringLiteral("Профиль оконный, рама 70 мм, белый, артикул %1").arg(i)),
                           Value::scaled(i * 137LL, 4), Value(62.5 + i % 7), Value(changed)});
}

void BM_WritePacket(benchmark::State &state)
{
    MemDataSet rows;
    fillMaterials(rows);
    qint64 bytes = 0;
    for (auto _ : state)
        bytes += rows.saveToPacket().size();
    state.SetBytesProcessed(bytes);
    state.SetLabel("target 50 MB/s");
}
BENCHMARK(BM_WritePacket)->Unit(benchmark::kMillisecond);

void BM_ReadPacket(benchmark::State &state)
{
    MemDataSet rows;
    fillMaterials(rows);
    const QByteArray packet = rows.saveToPacket();
    for (auto _ : state) {
        auto read = std::make_unique<MemDataSet>();
        read->loadPacketAsIs(packet);
        benchmark::DoNotOptimize(read->recordCount());
        // Freeing the rows is the dataset's business, not the packet's.
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * packet.size());
    state.SetLabel("target 50 MB/s");
}
BENCHMARK(BM_ReadPacket)->Unit(benchmark::kMillisecond);

} // namespace
