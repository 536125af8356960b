// The full cost of a position of one frame with ten sashes (five columns of two) on the demo
// database, asked as the frame price asks it: the hardware of every sash, the profile cost of the
// frame, sash and mullion bars, beads and gaskets, the glass units, and the labour once; the
// caches and prepared statements warm.
#include "bench/hardware/DemoModules.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int32_t FrameProfile = 1, SashProfile = 3, MullionProfile = 5, BeadProfile = 20, GasketProfile = 8;
constexpr double Widths[5] = {1000, 900, 1100, 1000, 1000};
constexpr double Heights[2] = {1500, 1300};
constexpr double FrameWidth = 5000, FrameHeight = 2800;

// The arrays have a fixed size and unused places hold 0: the plain 4-16-4 unit is 4, 4, 0 in G and
// 16, 0 in F.
struct Glass {
    int32_t G[3], GT[3], F[2], FT[2];
};
// Mostly the plain 4-16-4; one with an energy-saving first pane and one with a warm spacer, which
// take a replacement row.
const Glass Plain{{4, 4, 0}, {1, 1, 0}, {16, 0}, {1, 0}};
// Differs from Plain in the first GT value alone, 2 instead of 1.
const Glass EnergySaving{{4, 4, 0}, {2, 1, 0}, {16, 0}, {1, 0}};
// Differs from Plain in the first FT value alone.
const Glass WarmSpacer{{4, 4, 0}, {1, 1, 0}, {16, 0}, {2, 0}};

// Turns a failed calculation into an exception, so an incomplete position is never timed as if it
// had been priced.
void Require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

struct PositionCost {
    double Sale = 0, Dealer = 0;
    void Add(double sale, double dealer)
    {
        Sale += sale;
        Dealer += dealer;
    }
};

// Sums the position part by part. SetPricePart is called before each kind of cost: 0 for profiles
// and gaskets, 2 for hardware, 1 for glass, 3 for labour. Meanwhile work collects the counts and
// sizes of the sashes, which the labour call at the end needs complete. The variables sale and
// dealer are reused as outputs by the calls, so their values go into total before the next call.
PositionCost PricePosition(TFurDM &fd, const TFurGrpHE &groups)
{
    PositionCost total;
    double sale = 0, dealer = 0;
    TWorkInput work;
    work.ProductKind = 1;
    work.FrameBars = 4;
    // Four full-height mullions part the five columns, and one crossbar per column parts its two
    // sashes: 4 + 5 = 9.
    work.MullionBars = 9;
    work.Width = FrameWidth;
    work.Height = FrameHeight;
    // Millimetres to square metres: 5000 * 2800 / 1e6 = 14.
    work.Area = FrameWidth * FrameHeight / 1e6;

    fd.SetPricePart(0);
    const int32_t frameIds[4] = {FrameProfile, FrameProfile, FrameProfile, FrameProfile};
    const double frameLengths[4] = {FrameWidth, FrameHeight, FrameWidth, FrameHeight};
    Require(fd.CalcProfileCost(4, frameIds, 1, QString(), false, 0, 'P', sale, dealer, frameLengths), "frame");
    total.Add(sale, dealer);
    const int32_t mullionIds[9] = {MullionProfile, MullionProfile, MullionProfile, MullionProfile, MullionProfile,
                                   MullionProfile, MullionProfile, MullionProfile, MullionProfile};
    // The first four entries are the full-height bars; the other five start at zero and are filled
    // from the column widths below. Together they make 4 * 2800 + 5000 = 16200 mm.
    double mullionLengths[9] = {FrameHeight, FrameHeight, FrameHeight, FrameHeight};
    for (int c = 0; c < 5; ++c)
        mullionLengths[4 + c] = Widths[c];
    Require(fd.CalcProfileCost(9, mullionIds, 1, QString(), false, 0, 'P', sale, dealer, mullionLengths), "mullions");
    total.Add(sale, dealer);
    // The gasket is priced as one piece as long as the frame's perimeter: 2 * (5000 + 2800) =
    // 15600 mm.
    const double frameGasket = 2 * (FrameWidth + FrameHeight);
    Require(fd.CalcProfileCost(1, &GasketProfile, 1, QString(), false, 0, 'P', sale, dealer, &frameGasket), "gasket");
    total.Add(sale, dealer);

    TSashHardwareResult hardware;
    int sash = 0;
    for (double height : Heights)
        for (double width : Widths) {
            // A sash is 20 mm smaller than its cell in both directions: the first cell, 1000 x
            // 1500, gives 980 x 1480.
            const int32_t w = int32_t(width) - 20, h = int32_t(height) - 20;
            work.SashCount += 1;
            work.SashBars += 4;
            work.SashWidths << w;
            work.SashHeights << h;

            // Has to be set again for each sash, because the glass of the sash before left the
            // module on part 1.
            fd.SetPricePart(2);
            TSashHardwareRequest request;
            request.Group = &groups;
            request.BottomLength = request.TopLength = w;
            request.HandleSideLength = request.HingeSideLength = h;
            request.Sides = QStringLiteral("L");
            request.ProfileId = request.HandleListProfile = SashProfile;
            request.Color = 1;
            request.HandleId = 1;
            Require(fd.CalcSashFurnitura(request, hardware), "hardware");
            total.Add(hardware.SaleTotal, hardware.DealerTotal);

            fd.SetPricePart(0);
            const int32_t sashIds[4] = {SashProfile, SashProfile, SashProfile, SashProfile};
            const double sashLengths[4] = {double(w), double(h), double(w), double(h)};
            Require(fd.CalcProfileCost(4, sashIds, 1, QString(), false, 0, 'P', sale, dealer, sashLengths), "sash");
            total.Add(sale, dealer);
            const int32_t beadIds[4] = {BeadProfile, BeadProfile, BeadProfile, BeadProfile};
            // The glass is 120 mm smaller than the sash, so 980 x 1480 gives 860 x 1360; the beads
            // take the same lengths.
            const double glassW = w - 120, glassH = h - 120;
            const double beadLengths[4] = {glassW, glassH, glassW, glassH};
            Require(fd.CalcProfileCost(4, beadIds, 1, QString(), false, 0, 'P', sale, dealer, beadLengths), "beads");
            total.Add(sale, dealer);
            // Two runs in one length, around the sash and around the glass. For the first sash
            // this is 4920 + 4440 = 9360 mm.
            const double sashGasket = 2 * (w + h) + 2 * (glassW + glassH);
            Require(fd.CalcProfileCost(1, &GasketProfile, 1, QString(), false, 0, 'P', sale, dealer, &sashGasket),
                    "sash gasket");
            total.Add(sale, dealer);

            fd.SetPricePart(1);
            // Sashes are counted along the 1500 high row first, so 3 is the fourth of that row and
            // 7 the third of the 1300 high row; the other eight take the plain unit.
            const Glass &g = sash == 3 ? EnergySaving : sash == 7 ? WarmSpacer : Plain;
            // In square metres, while the perimeter passed below is in metres: the first sash
            // gives 1.1696 and 4.44.
            const double area = glassW * glassH / 1e6;
            work.GlassAreas << area;
            work.GlassUnits += 1;
            Require(fd.CalcGlassPrice(1, 1, 'P', sale, dealer, 1, 1, 1, 2 * (glassW + glassH) / 1000, area, g.FT, g.GT,
                                      g.F, g.G),
                    "glass");
            total.Add(sale, dealer);
            ++sash;
        }

    fd.SetPricePart(3);
    // Must follow the loop: by now work holds ten sashes, 40 sash bars and ten glass units with
    // their areas.
    fd.CalcWorkCost(work, 'P', sale, dealer);
    total.Add(sale, dealer);
    return total;
}

void PositionOfTenSashes(benchmark::State &state)
{
    DemoModules modules;
    TFurDM &fd = *modules.furDM;
    TFurGrpHE groups;
    groups.Condition = QStringLiteral("WIN RTFL CNS BOX STD WD=700 HD=1400");
    groups.FurSystem = 1;
    groups.Groups = QStringLiteral("1,2");
    // An untimed first pass fills the caches and prepares the statements, so the loop measures
    // warm calls.
    PricePosition(fd, groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(PricePosition(fd, groups).Sale);
    state.SetLabel("target 40 ms");
}
BENCHMARK(PositionOfTenSashes)->Unit(benchmark::kMillisecond);

} // namespace
