// The handle chooser prepared for 150 handles of one hardware group, each with a 640 x 480 JPEG
// photo that is decoded and scaled once into its button.
#include "bench/hardware/DemoModules.h"
#include "designer/hardware/forms/HandleSelect.h"
#include "platform/db/Statement.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Handles = 150;

// Hue and circle position both depend on i, so the 150 photos differ in content. The hue is i * 2,
// from 0 to 298 without repeating, and at i = 149 the circle spans 249 to 549 pixels, still inside
// the 640 wide image.
QByteArray Photo(int i)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 2 % 360, 120, 220));
    QPainter painter(&image);
    painter.drawEllipse(100 + i, 80, 300, 300);
    // The painter must let go of the image before it is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

void AddHandles(TOVBase &base)
{
    for (int i = 0; i < Handles; ++i) {
        // One id, 9000 to 9149, serves as the key in all four tables and as the reference between
        // them, so the rows of a handle find each other without a lookup.
        const int id = 9000 + i;
        for (const QString &sql :
             {QStringLiteral("insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, COLOR) values (%1, 'Ручка %2', 1, "
                             "'HNDL', %3)")
                  .arg(id)
                  .arg(i)
                  .arg(1 + i % 2),
              QStringLiteral("insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (%1, %1, 3, 0)").arg(id),
              QStringLiteral("insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (%1, 90, 10, %1, "
                             "'Ручка')")
                  .arg(id)})
            vh::db::Statement(base.TrW, sql).execute();
        // The photo is binary and is therefore bound as a parameter instead of being written into
        // the SQL text. ID stands twice in the values and is set once by name.
        vh::db::Statement handle(base.TrW, QStringLiteral("insert into HANDLES (ID, COMPON_ID, TYP, DBLSIDE, PIC) "
                                                          "values (:ID, :ID, 'STD', 0, :PIC)"));
        handle.setParam(QStringLiteral("ID"), id);
        handle.setParam(QStringLiteral("PIC"), Photo(i));
        handle.execute();
    }
    base.TrW.commit();
}

void PrepareHandleChooser(benchmark::State &state)
{
    DemoModules modules;
    AddHandles(*modules.base);
    TFurGrpHE group;
    group.Condition = QStringLiteral("WIN RTFL CNS BOX STD WD=800 HD=1200");
    // Must stay equal to the GROUP_ID 90 given to the FUR_EDGES rows in AddHandles.
    group.Groups = QStringLiteral("90");
    // Built outside the loop, so its construction is not timed; the iterations call Setup again on
    // the same dialog.
    TfmHandleSelect dialog(*modules.furDM);
    for (auto _ : state)
        dialog.Setup(0, &group, 3, 0);
    state.SetLabel("target 300 ms");
}
BENCHMARK(PrepareHandleChooser)->Unit(benchmark::kMillisecond);

} // namespace
