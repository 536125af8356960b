#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"
#include "designer/model/edit/EditToolDialogs.h"
#include "designer/ui/design/WindowTool.h"
#include "designer/ui/dialogs/VentValveRules.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vh::db {
class DataSet;
}
struct TUnprojGlassDescr;
struct TUnprojImpostDescr;
class QImage;
class QTreeWidget;
class QWidget;
class TMainFrame;
class TWImpost;
class TWSepImpost;

// The work-element dialog "Комплектация позиции" as the design window uses it: the tree it fills
// and the modal run.
class TWorkElemsDialog {
public:
    virtual ~TWorkElemsDialog() = default;
    // The dialog's tree (TreeView1), which the caller fills before the run.
    virtual QTreeWidget *Tree() = 0;
    // Shows the dialog modally: true for "Сохранить" (OK), false for "Закрыть".
    virtual bool Execute() = 0;
};

class TImpost;

// The angle dialog "Угол между импостами" over two bars, the first of which stays in place.
class TSetAngleDialog {
public:
    virtual ~TSetAngleDialog() = default;
    // Takes the pair and shows their present angle in degrees; false for a pair it does not
    // support.
    virtual bool Prepare(TImpost &first, TImpost &second) = 0;
    // Shows it modally: true when its "Применить" changed the bars.
    virtual bool Execute() = 0;
};

// What "Установка доборника" answers on OK: its mode and the values typed for it.
struct TExtensionBarChoice {
    enum class TMode { Pieces, InsideLight, FromFrameSize };
    TMode Mode = TMode::Pieces;
    double Height = 0;      // "Размер доборника", mm
    bool HeightSet = false; // a piece height other than 0 is typed
    int32_t Count = 1;      // "Количество"
    double TotalHeight = 0; // "Высота", mm
};

// The values of the general settings dialog "Настройка профиля": what it is set up with and what
// it answers. The captions, the reserved value and the bead colour are answers only.
struct TGeneralSettings {
    int32_t Mat = 1;
    int32_t IdProfSys = 0;
    int32_t IdClr = 0;
    int32_t Sides = 0;
    int32_t IdShtpStyle = 0;
    int32_t IdFurSys = 0;
    int32_t IdSubFur = 0;
    int32_t IdClrDop = 0;
    QString AllKras;
    int32_t PrmKras = 0;
    TWoodColors WoodColors; // unused for PVC
    int32_t ColDopUplt = 0; // the gasket colour
    uint8_t SealDefault = 1;
    QString WnkColor;
    QString DescrProfSys;
    QString DecsrClr;
    QString DescrFurSys;
    QString DescrShtpStyle;
    int32_t Reserved = 0;  // the second colour; stays 0
    int32_t ShtpColor = 0; // the bead colour
};

// The general settings dialog as the design window uses it.
class TGeneralSettingsDialog {
public:
    virtual ~TGeneralSettingsDialog() = default;
    // first: the block's first construction, or none.
    virtual void Setup(TMainFrame *first, const TGeneralSettings &values) = 0;
    // Shows it modally: true for OK.
    virtual bool Execute() = 0;
    virtual TGeneralSettings Values() = 0;
};

class TBlockManager;

enum class TFrameKind : uint8_t;

// The shared sash builder "Конструкция створок" as the sash insertion uses it: the new sash is out
// of its parent's sash list while the builder runs.
class TSashBuilder {
public:
    virtual ~TSashBuilder() = default;
    virtual void ClearHandles() = 0;
    virtual void Prepare(TMainFrame *sash, uint8_t productKind, TFrameKind kind, int32_t shape, int32_t handleMode,
                         uint8_t isNew) = 0;
    // The defaults of a new sash on the door pages.
    virtual void SetNewSashDefaults() = 0;
    // Shows it modally: true for OK.
    virtual bool Execute() = 0;
    // The sash it built in place of the prepared one, handed over; none when it built none.
    virtual std::unique_ptr<TMainFrame> TakeResult() = 0;
};

// What the mosquito-net dialog "Установка москитной сетки" answers on OK: the net (the id of its
// colour row) and the RAL colour text when its RAL box is checked.
struct TNetChoice {
    int32_t NetId = -1;
    bool Ral = false;
    QString RalText;
};

// What the vent valve dialog starts from: the span the valve may take (mm), the profile of the
// bar that carries it, the bar's orientation, whether it is measured along a sash; for an edit
// the valve's profile (-1 for a new valve), its alignment and the centre's distance from the
// chosen end.
struct TVentValveSetup {
    bool OnSash = false;
    int32_t AvailableLength = 0;
    int32_t BarProfId = 0;
    bool Horizontal = false;
    int32_t ProfileId = -1;
    TValveAlign Align = TValveAlign::Centre;
    int32_t Offset = 0;
};

// What the vent valve dialog answers on OK: the valve profile with its length, width and costs,
// the colour and profile texts, the alignment and the centre's distance from the chosen end.
struct TVentValveChoice {
    int32_t ProfileId = -1;
    double Length = 0;
    int32_t Width = 0;
    double CostProd = 0;
    double CostZkup = 0;
    QString ColorText;
    QString ProfileText;
    TValveAlign Align = TValveAlign::Centre;
    int32_t Offset = 0;
};

// The extra colours of a position: drip rail, its RAL colour, its caps and the gasket, with the
// names "Дополнительные цвета" gives back.
struct TExtraColors {
    std::array<int32_t, 4> Ids{};
    QString UpltName;
    QString WotlName;
    QString WotlZaglName;
};

// What the picture dialog hands back: the drawing's name and its picture bytes.
struct TPictureChoice {
    QString Name;
    QByteArray Data;
};

// The row chosen in "Выбор профиля": the profile, its type, colour and description, and for a
// wooden bar the use-width check box with the width typed (mm).
struct TProfileChoice {
    int32_t ProfId = 0;
    int32_t ProfType = 0;
    int32_t ColorId = 0;
    QString Descr;
    bool UseWidth = false;
    double Width = 0;
};

// ---- Glass and beads of the openings.
// The glass dialog "Выбор конструкции стеклопакета" with its glass frame, as the glass command
// drives it.
class TGlassChoiceDialog {
public:
    virtual ~TGlassChoiceDialog() = default;
    // The frame set up for the bead style, profile system, colours, colour id, painting colour
    // text and material.
    virtual void Prepare(int32_t style, int32_t profSys, const TWoodColors &colors, int32_t colorId,
                         const QString &paint, int32_t mat) = 0;
    virtual void LoadGlassDescr(const TGlassDescr &descr) = 0;
    // Shows it modally: true for OK.
    virtual bool Execute() = 0;
    // Reads the choice into descr; the fields the dialog does not set stay.
    virtual void GetGlassDescr(TGlassDescr &descr) = 0;
};

// What "Выбор цвета штапика" is set up with.
struct TBeadColorSetup {
    int32_t Color = 0; // the opening's bead colour
    int32_t ProfSys = 0;
    int32_t Sides = 0;
    int32_t Style = 0;
    int32_t Thickness = 0; // of the opening's glass, mm
    int32_t Mat = 1;
};

// Its answer on OK: the colour and the bead found for it (SHTAP_ID and REZ_ID of the hardware
// module's bead row).
struct TBeadColorChoice {
    int32_t Color = 0;
    int32_t ShtapId = 0;
    int32_t RezId = 0;
};

// What the grid-size picker answers: the columns and rows of the grid the user dragged out.
struct TGridSize {
    int32_t Cols = 0;
    int32_t Rows = 0;
};

// One line of the glass-unit order sheet: the opening's descriptor (the one on the bar, not a
// copy), its size in whole millimetres, a value that stays 0 and the count.
struct TGlassOrderEntry {
    TGlassDescr *Descr = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Value = 0;
    int32_t Count = 1;
    friend bool operator==(const TGlassOrderEntry &, const TGlassOrderEntry &) = default;
};

// The dialogs of other subsystems that a design window opens, one call per dialog: its result,
// or none when the user cancelled. The main window hands the window its implementation; a
// dialog whose subsystem is not there yet answers as if cancelled, which this base does for
// every dialog. Tests fake it.
class TDesignDialogs {
public:
    virtual ~TDesignDialogs() = default;

    // ---- The entry dialogs of an unprojected position. Each edits the description it is given,
    // the caller's copy, and answers whether the user applied it.
    // "Непроектируемый профильный элемент", with the window's profile system and colour.
    virtual bool EditUnprojImpost(TUnprojImpostDescr & /*descr*/, int32_t /*profSys*/, int32_t /*colorId*/)
    {
        return false;
    }
    // "Непроектируемый стеклопакет"; a new unit (isNew) starts from the dialog's own defaults.
    virtual bool EditUnprojGlass(TUnprojGlassDescr & /*descr*/, bool /*isNew*/) { return false; }

    // ---- The work-element dialog, owned by the window; none answers as cancelled.
    virtual std::unique_ptr<TWorkElemsDialog> CreateWorkElems(QWidget * /*owner*/) { return nullptr; }

    // ---- The general settings dialog "Настройка профиля", owned by the caller; none while the
    // dialog is not there.
    virtual std::unique_ptr<TGeneralSettingsDialog> CreateGeneralSettings(QWidget * /*owner*/) { return nullptr; }

    // ---- The glass-comment dialog "Коментарии к пакету", its caption and title label set to the
    // caption given: the memo's text on OK, none otherwise.
    virtual std::optional<QString> GlassComment(const QString & /*caption*/) { return std::nullopt; }

    // ---- The new-product wizard "Выбор параметров единицы", run modally for the rectangle
    // (drawing units of the block) that the frame installation picked in the block.
    virtual void RunSetUnit(TBlockManager & /*block*/, double /*left*/, double /*top*/, double /*right*/,
                            double /*bottom*/)
    {}

    // ---- The property panel's dialogs.
    // "Дополнительные цвета" for the material and profile system on the colours given; on OK the
    // colours and names take the user's choice.
    virtual bool EditExtraColors(QWidget * /*owner*/, int32_t /*mat*/, int32_t /*profSys*/, TExtraColors & /*colors*/)
    {
        return false;
    }
    // "Ручной выбор фурнитуры" on working copies of the sashes' hardware, written back to the
    // sashes, in order, only on OK.
    virtual bool EditSashHardware(QWidget * /*owner*/, const std::vector<TMainFrame *> & /*sashes*/) { return false; }

    // ---- The drawing list of an unprojected position.
    // "OpenDialog1" over the filter: the chosen file's path; none when cancelled.
    virtual std::optional<QString> ChooseFile(const QString & /*filter*/) { return std::nullopt; }
    // "Добавление чертежа" on the picture file at path, offering name: the name chosen and the
    // picture's bytes; none when cancelled.
    virtual std::optional<TPictureChoice> AddDrawing(const QString & /*path*/, const QString & /*name*/)
    {
        return std::nullopt;
    }
    // The sketch editor, modal, with the window's profile system and colour; nothing comes back.
    virtual void EditSketch(int32_t /*profSys*/, int32_t /*colorId*/) {}

    // ---- The diagnostic group's pictures, shown modally in the image form.
    virtual void ShowImage(const QImage & /*image*/) {}

    // ---- The position save: "Сохранение заказанных стеклопакетов" over the ordered glass units
    // that changed, the user setting each row's TODO (0 drop the order, 1 keep it for the new
    // unit, 2 duplicate the unit); true for OK.
    virtual bool ChooseOrderedGlassActions(vh::db::DataSet & /*rows*/) { return false; }

    // ---- The bar commands.
    // "Выбор профиля" on the bar: the compatible profiles of its system, role and product kind.
    // The reference data's compatibility list is left on the chosen row.
    virtual std::optional<TProfileChoice> ChooseProfile(QWidget * /*owner*/, TImpost & /*bar*/) { return std::nullopt; }
    // The sash builder loaded with the sash and prepared for its opening type, kind, sides and
    // handle mode, shown modally; false when cancelled. On OK newSash receives the sash the
    // builder built in its place, or stays none when the builder changed the sash itself.
    virtual bool BuildSash(QWidget * /*owner*/, TMainFrame & /*sash*/, std::unique_ptr<TMainFrame> & /*newSash*/)
    {
        return false;
    }
    // "Ручная установка операций(дюбеля)" editing the bar's manual operations in place; true on OK.
    virtual bool EditManualOperations(QWidget * /*owner*/, TImpost & /*bar*/) { return false; }
    // The properties of a split impost ("Свойства разделенного импоста") and of any other wooden
    // bar ("Свойства"), shown modally; what they change is in the bar when they close.
    virtual void EditSplitImpost(QWidget * /*owner*/, TWSepImpost & /*bar*/) {}
    virtual void EditWoodenBar(QWidget * /*owner*/, TWImpost & /*bar*/) {}
    // "Установка доборника" for the opening side along the bar (side1: its side 1 faces the
    // opening); none when cancelled or when a height typed is no number.
    virtual std::optional<TExtensionBarChoice> ChooseExtensionBars(QWidget * /*owner*/, TImpost & /*bar*/,
                                                                   bool /*side1*/)
    {
        return std::nullopt;
    }

    // ---- The arc and angle dialogs of the transform commands, owned by the caller.
    // "Установка параметров арки": the arc dialog the frames' to-arc tool opens.
    virtual std::unique_ptr<TSetArcDialog> CreateSetArc() { return NewSetArcDialog(); }
    // "Угол между импостами"; none while the dialog is not there.
    virtual std::unique_ptr<TSetAngleDialog> CreateSetAngle() { return nullptr; }

    // ---- Glass, bead colour and reminders of an opening; the glass reports of the order.
    // The program's glass dialog; none while it is not there.
    virtual TGlassChoiceDialog *GlassDialog() { return nullptr; }
    // "Выбор цвета штапика": the choice on OK, none otherwise.
    virtual std::optional<TBeadColorChoice> ChooseBeadColor(const TBeadColorSetup & /*setup*/) { return std::nullopt; }
    // "Напоминания" of the object of that link type and id.
    virtual void ShowReminders(int32_t /*linkType*/, int32_t /*id*/) {}
    // The glass-unit order sheet of the order with that number text: equal entries merged, its
    // parameters asked, the preview shown.
    virtual void GlassOrderReport(const QList<TGlassOrderEntry> & /*entries*/, const QString & /*orderNumber*/) {}
    // The bead list of the saved order, its number text in the title.
    virtual void BeadListReport(int32_t /*orderId*/, const QString & /*orderNumber*/) {}

    // ---- The sash commands' dialogs.
    // The application's one sash builder; none while it is not there.
    virtual TSashBuilder *SashBuilder() { return nullptr; }
    // The mosquito-net dialog, created for one run.
    virtual std::optional<TNetChoice> ChooseMosquitoNet(QWidget * /*owner*/) { return std::nullopt; }
    // "Добавление вентиляционного клапана" or, for a valve's profile, "Редактирование
    // вентиляционного клапана": the choice on OK, none otherwise.
    virtual std::optional<TVentValveChoice> ChooseVentValve(QWidget * /*owner*/, const TVentValveSetup & /*setup*/)
    {
        return std::nullopt;
    }

    // ---- The grid-size picker of the decor and glazing-bar grids, shown modally with its
    // top-left corner at the screen point: the columns and rows picked on OK.
    virtual std::optional<TGridSize> PickGridSize(QPoint /*topLeft*/) { return std::nullopt; }
};

// The program's dialogs, which a design window made without dialogs of its own takes; none until
// the main window publishes them (and in most tests).
extern TDesignDialogs *DesignDialogs;
