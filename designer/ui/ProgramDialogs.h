#pragma once
#include "designer/ui/design/DesignDialogs.h"

#include <memory>

// The program's answer to every design window's dialogs: each dialog of another subsystem that a
// window opens, over the running designer's data modules and shared dialogs. A dialog whose
// module is missing answers as cancelled. One for the program, owned by the main window and
// published as DesignDialogs; each subsystem's group of dialogs has a file of its own. While it
// lives it is also the dialog behind the glazing-variant strip's filling, grid and template buttons
// and the handle chooser of the sash hardware frame.
class TProgramDialogs final : public TDesignDialogs {
public:
    TProgramDialogs();
    ~TProgramDialogs() override;

    // ---- Glass, glass comment and bead colour of the openings (ProgramDialogs.cpp).
    TGlassChoiceDialog *GlassDialog() override;
    std::optional<QString> GlassComment(const QString &caption) override;
    std::optional<TBeadColorChoice> ChooseBeadColor(const TBeadColorSetup &setup) override;

    // ---- The position's settings: profile system, extra colours, sash hardware.
    std::unique_ptr<TGeneralSettingsDialog> CreateGeneralSettings(QWidget *owner) override;
    bool EditExtraColors(QWidget *owner, int32_t mat, int32_t profSys, TExtraColors &colors) override;
    bool EditSashHardware(QWidget *owner, const std::vector<TMainFrame *> &sashes) override;

    // ---- The bar commands.
    std::optional<TProfileChoice> ChooseProfile(QWidget *owner, TImpost &bar) override;
    bool EditManualOperations(QWidget *owner, TImpost &bar) override;
    std::optional<TExtensionBarChoice> ChooseExtensionBars(QWidget *owner, TImpost &bar, bool side1) override;
    // The wooden bars' property dialogs (ProgramWoodDialogs.cpp).
    void EditSplitImpost(QWidget *owner, TWSepImpost &bar) override;
    void EditWoodenBar(QWidget *owner, TWImpost &bar) override;

    // ---- The position's work elements ("Комплектация позиции").
    std::unique_ptr<TWorkElemsDialog> CreateWorkElems(QWidget *owner) override;

    // ---- The angle between two bars and the grid-size picker of the decor and glazing-bar grids
    // (also the glazing-variant strip's) (ProgramValueDialogs.cpp).
    std::unique_ptr<TSetAngleDialog> CreateSetAngle() override;
    std::optional<TGridSize> PickGridSize(QPoint topLeft) override;

    // ---- The sash commands.
    std::optional<TNetChoice> ChooseMosquitoNet(QWidget *owner) override;
    // The program's sash construction dialog, for a new sash and for "Конструкция" on a sash's bar
    // (ProgramSashDialogs.cpp); none before the start-up loader made it.
    TSashBuilder *SashBuilder() override;
    bool BuildSash(QWidget *owner, TMainFrame &sash, std::unique_ptr<TMainFrame> &newSash) override;
    std::optional<TVentValveChoice> ChooseVentValve(QWidget *owner, const TVentValveSetup &setup) override;

    // ---- An unprojected position: its files, profile elements and glass units.
    std::optional<QString> ChooseFile(const QString &filter) override;
    std::optional<TPictureChoice> AddDrawing(const QString &path, const QString &name) override;
    bool EditUnprojImpost(TUnprojImpostDescr &descr, int32_t profSys, int32_t colorId) override;
    bool EditUnprojGlass(TUnprojGlassDescr &descr, bool isNew) override;
    void EditSketch(int32_t profSys, int32_t colorId) override;

    // ---- The glass reports of the order and the ordered glass of a position save
    // (ProgramReportDialogs.cpp).
    void GlassOrderReport(const QList<TGlassOrderEntry> &entries, const QString &orderNumber) override;
    void BeadListReport(int32_t orderId, const QString &orderNumber) override;
    bool ChooseOrderedGlassActions(vh::db::DataSet &rows) override;

    // ---- The new-product wizard of a block window's picked cells.
    void RunSetUnit(TBlockManager &block, double left, double top, double right, double bottom) override;

    // ---- The diagnostic pictures: one picture window per picture, shown modally.
    void ShowImage(const QImage &image) override;

    // ---- The reminders of a glass unit, in the program's reminder window.
    void ShowReminders(int32_t linkType, int32_t id) override;

private:
    std::unique_ptr<TGlassChoiceDialog> FGlassDialog; // over the program's glass dialog
    std::unique_ptr<TSashBuilder> FSashBuilder;       // over the program's sash construction dialog
};
