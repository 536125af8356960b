#pragma once
#include <functional>
#include <memory>
#include <vector>

class TAddIrnFrm;
class TDM;
class TFileCont;
class TForm1;
class TForm2;
class TFurCompGrps;
class TFurGrpFilter;
class TFurGrpFrm;
class TFurHComplFrm;
class TAddFurFrm;
class TFurZoneWindow;
class TFurZoneFrm;
class THanDM;
class TMntgDM;
class THandleFrm;
class THandlePict;
class TNaklFrm;
class TOpDM;
class TXPTaskDialog;
class TfmProfAdd;
class TfmProfAddLink;
class TfrmProfParams;
class TVodootlDM;
class TVodootlFrm;
namespace catalog {
class TWoodDM;
}

// The modules the catalog creates at start-up, which live until the program ends. The main window
// is freed first, so no frame outlives the data module it works on.
struct TCatalogModules {
    std::unique_ptr<TDM> DM;
    std::unique_ptr<TOpDM> OpDM; // freed after the main window, whose pages show its lists
    std::unique_ptr<TMntgDM> MntgDM; // likewise: the installation page shows its lists
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TXPTaskDialog> XPTaskDialog;
    std::unique_ptr<TFileCont> FileCont;
    std::unique_ptr<TFurGrpFrm> FurGrpFrm;
    std::unique_ptr<TFurCompGrps> FurCompGrps;
    std::unique_ptr<TFurHComplFrm> FurHComplFrm;
    std::unique_ptr<TFurGrpFilter> FurGrpFilter;
    std::unique_ptr<TAddFurFrm> AddFurFrm;
    std::unique_ptr<TFurZoneWindow> FurSideFrm, FurEdgesFrm;
    std::unique_ptr<TFurZoneFrm> FurZoneFrm;
    std::unique_ptr<THanDM> HanDM;
    std::unique_ptr<THandleFrm> HandleFrm;
    std::unique_ptr<THandlePict> HandlePict;
    std::unique_ptr<TNaklFrm> NaklFrm;
    std::unique_ptr<TAddIrnFrm> AddIrnFrm;
    std::unique_ptr<TfmProfAdd> fmProfAdd;
    std::unique_ptr<TfmProfAddLink> fmProfAddLink;
    std::unique_ptr<TfrmProfParams> frmProfParams;
    std::unique_ptr<catalog::TWoodDM> WoodDM;
    std::unique_ptr<TVodootlDM> VodootlDM;
    std::unique_ptr<TVodootlFrm> VodootlFrm;

    TCatalogModules();
    ~TCatalogModules();
};

// One step of the creation order: the module's number and instance name, and what makes it.
struct TCreationStep {
    int Number;
    const char *Instance;
    std::function<void(TCatalogModules &)> Create;
    // Without this module nothing else can work: its failure ends the start-up.
    bool Essential = false;
};

// The catalog's creation order: the main window first (it is the main form and shows the splash),
// the main data module second, then the modules of the editors.
const std::vector<TCreationStep> &CreationSteps();

// Runs the steps in order. An exception in a step is shown in the exception box and the next step
// runs; when the step was essential, false is returned after that one message.
bool CreateModules(TCatalogModules &modules, const std::vector<TCreationStep> &steps);
