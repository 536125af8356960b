// The positions of an order save: 200 changed positions, one construction each, written in one
// transaction of the reference module and committed, as the order save writes them.
#include "bench/hardware/DemoModules.h"
#include "designer/model/DataModules.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int32_t Positions = 200;

// The frames' reference data, their glass units stored through the reference data module.
struct StoringLookup : FakeProfileLookup {
    TOVBase *Base = nullptr;
    int32_t SaveGlass(const TGlassUnitSave &unit) override { return Base->SaveGlass(unit); }
};

// A message would stop the run: it is named and the benchmark fails.
struct FailOnMessage final : vh::ui::UiHandler {
    int messageBox(const vh::ui::MessageRequest &request) override
    {
        throw std::runtime_error("unexpected message: " + request.text.toStdString());
    }
    int showModal(QObject *) override { throw std::runtime_error("unexpected dialog"); }
    bool inputQuery(const vh::ui::InputRequest &, QString &) override { throw std::runtime_error("unexpected input"); }
};

// Order 1, open in the main window; its constructions' frame profile 101 is stored in PROFILE.
class OrderMainWindow final : public DesignMainWindow {
public:
    OrderMainWindow() { NoFirst = true; }
};

void SaveOrderPositions(benchmark::State &state)
{
    FailOnMessage messages;
    vh::ui::UiHandler *previous = vh::ui::setUiHandler(&messages);
    DemoModules modules;
    FurDM = modules.furDM.get();
    for (const char *sql : {"insert into ORDERS (ID, NUMBER) values (1, '1')",
                            "insert into PROFILE (ID, DESCR, COST_PROD, COST_GROUP, UNITS, NORM) "
                            "values (101, 'Рама', 10, 1, 1000, 0)"})
        vh::db::Statement(modules.base->TrW, QString::fromUtf8(sql)).execute();
    modules.base->TrW.commit();
    StoringLookup lookup;
    lookup.Base = modules.base.get();
    lookup.CompatRows = {Profile(101, 80, 10, 'T')};
    GlobalDataModules.OVBase = &lookup;
    OrderMainWindow main;
    TDesignParams params;
    params.Mat = 1;
    params.OrderId = 1;
    std::vector<std::unique_ptr<TForm2>> windows;
    for (int32_t pos = 1; pos <= Positions; ++pos) {
        auto window = std::make_unique<TForm2>(nullptr, params);
        window->PosNumber = pos;
        window->PositionButton.reset(new TSpeedPos(nullptr, 0, false, pos, 1, 1, window.get()));
        window->Loading = 0;
        window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000 + pos, 800, 1, 0, 0, 1, window.get(), 1, 1, TGlassDescr{}, 1));
        windows.push_back(std::move(window));
    }
    // What the windows' creation posted is handled, as the program's event loop would have.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (const std::unique_ptr<TForm2> &window : windows) {
            window->SetModified(true);
            window->BlockManager->ChangeFlags = TBlockChange::Position;
        }
        modules.base->TrW.startIfNotActive();
        for (const std::unique_ptr<TForm2> &window : windows)
            window->BlockManager->SavePosition();
        modules.base->TrW.commit();
    }
    windows.clear();
    GlobalDataModules.OVBase = nullptr;
    FurDM = nullptr;
    vh::ui::setUiHandler(previous);
    state.SetLabel("target 500 ms");
}
BENCHMARK(SaveOrderPositions)->Unit(benchmark::kMillisecond);

} // namespace
