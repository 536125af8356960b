#include "designer/sketch/Dxf.h"

#include <benchmark/benchmark.h>

// A DXF text of 100,000 LINE entities as a CAD program writes them (a layer, Z values), read
// as the sketch editor opens a file.
static void BM_ReadDxfOf100000Lines(benchmark::State &state)
{
    QByteArray text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < 100000; ++i)
        text += QByteArray("  0\r\nLINE\r\n  8\r\nOUTLINE\r\n 10\r\n") + QByteArray::number(i * 0.5, 'f', 6) +
                "\r\n 20\r\n" + QByteArray::number(i, 'f', 6) + "\r\n 30\r\n0.0\r\n 11\r\n" +
                QByteArray::number(i + 100.25, 'f', 6) + "\r\n 21\r\n" + QByteArray::number(i * 2.0, 'f', 6) +
                "\r\n 31\r\n0.0\r\n";
    text += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    for (auto _ : state) {
        TDXF dxf;
        dxf.Parse(text);
        if (!dxf.Entities() || dxf.Entities()->FLines.size() != 100000)
            state.SkipWithError("lines are missing");
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.SetLabel("target 300 ms");
}
BENCHMARK(BM_ReadDxfOf100000Lines)->Unit(benchmark::kMillisecond);
