// The demo installation's template buttons, made by the build: a plain window, one with a vertical
// and one with a horizontal impost, drawn on the demo database and stored by the template writer
// in slots 1 to 3.
// Usage: demotemplates <demo database> <installation folder> (the files go to its Buttons folder)
#include "designer/data/ColorDM.h"
#include "designer/data/GlassHash.h"
#include "designer/data/OVBase.h"
#include "designer/data/OVBaseCaches.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/DataModules.h"
#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/Form2.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// No one answers at build time: every message is printed and counts as a failure.
class PrintingUi final : public vh::ui::UiHandler {
public:
    int messageBox(const vh::ui::MessageRequest &request) override
    {
        std::fprintf(stderr, "demotemplates: %s\n", qPrintable(request.text));
        Failed = true;
        return vh::ui::IdOk;
    }
    int showModal(QObject *) override
    {
        Failed = true;
        return vh::ui::mrCancel;
    }
    bool inputQuery(const vh::ui::InputRequest &, QString &) override
    {
        Failed = true;
        return false;
    }
    bool Failed = false;
};

enum class TImpostKind { None, Vertical, Horizontal };

// 1000 x 1400 mm of the demo's wooden profile system 2 (whose bars have a visible width; a
// template takes the profile system of the window it is used in), drawn in a design window of its
// own, whose impost tool places the impost.
std::unique_ptr<TMainFrame> DemoWindow(TForm2 &window, TImpostKind impost)
{
    TGlassDescr glass;
    std::unique_ptr<TMainFrame> frame = TWFrame::CreateFromContour(1000, 1400, 1, 0, 0, 1, &window, 2, 0, glass, 1);
    if (!frame || impost == TImpostKind::None)
        return frame;
    frame->Planes.first()->Selected = 1;
    const bool started = impost == TImpostKind::Vertical ? frame->StartVertImpost() : frame->StartHorImpost();
    if (!started)
        return nullptr;
    frame->FinishImpostInsert();
    return frame->Planes.size() == 2 ? std::move(frame) : nullptr;
}

int Run(const QString &database, const QString &folder)
{
    PrintingUi ui;
    vh::ui::setUiHandler(&ui);
    // The lookup tables the main window keeps.
    const std::unique_ptr<TProfHash> profiles = NewProfHash();
    const std::unique_ptr<TProfSysHash> systems = NewProfSysHash();
    const std::unique_ptr<TGlHash> glass = NewGlHash();
    const std::unique_ptr<TColorHash> colorTable = NewColorHash();
    const std::unique_ptr<TIrnHash> irons = NewIrnHash();
    ProfHash = profiles.get();
    ProfSysHash = systems.get();
    GlHash = glass.get();
    ColorHash = colorTable.get();
    IrnHash = irons.get();
    TOVBase base;
    base.DataModuleCreate(TDbLogin{database, QStringLiteral("SYSDBA"), QString()});
    OVBase = &base;
    GlobalDataModules.OVBase = &base;
    // Linked as the start-up links them.
    TFurCaches caches;
    TFurDM hardware;
    hardware.Caches = &caches;
    FurDM = &hardware;
    GlobalDataModules.FurDM = &hardware;
    TColorDM colors;
    ColorDM = &colors;
    GlobalDataModules.ColorDM = &colors;
    base.SetDataModules(TOVBaseDataModules{&hardware, &colors});
    hardware.DataModuleCreate();
    TWoodCaches woodCaches;
    TWoodDM wood;
    wood.BindReferenceData(&base);
    wood.BindPrices(&hardware);
    wood.Caches = &woodCaches;
    WoodDM = &wood;
    GlobalDataModules.WoodDM = &wood;
    int slot = 0;
    for (const TImpostKind kind : {TImpostKind::None, TImpostKind::Vertical, TImpostKind::Horizontal}) {
        TDesignParams params;
        params.Mat = 2;
        params.IdProfSys = 2;
        TForm2 window(nullptr, params);
        const std::unique_ptr<TMainFrame> frame = DemoWindow(window, kind);
        if (!frame) {
            std::fprintf(stderr, "demotemplates: the construction of slot %d cannot be drawn\n", slot + 1);
            ui.Failed = true;
            break;
        }
        if (!SaveFrameTemplate(*frame, folder, ++slot))
            break;
    }
    GlobalDataModules.WoodDM = nullptr;
    WoodDM = nullptr;
    base.SetDataModules({});
    GlobalDataModules.ColorDM = nullptr;
    ColorDM = nullptr;
    GlobalDataModules.FurDM = nullptr;
    FurDM = nullptr;
    GlobalDataModules.OVBase = nullptr;
    OVBase = nullptr;
    ProfHash = nullptr;
    ProfSysHash = nullptr;
    GlHash = nullptr;
    ColorHash = nullptr;
    IrnHash = nullptr;
    vh::ui::setUiHandler(nullptr);
    return ui.Failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: demotemplates <demo database> <installation folder>\n");
        return 2;
    }
    // The modules' settings go to a file of their own, never the user's.
    QTemporaryDir settings;
    qputenv("ORV_REGISTRY_FILE", QFile::encodeName(settings.filePath(QStringLiteral("registry.ini"))));
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "demotemplates: cannot make %s\n", argv[2]);
        return 1;
    }
    try {
        return Run(QString::fromLocal8Bit(argv[1]), folder);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "demotemplates: %s\n", e.what());
        return 1;
    }
}
