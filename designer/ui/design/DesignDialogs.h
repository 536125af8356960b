#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TUnprojGlassDescr;
struct TUnprojImpostDescr;
class QTreeWidget;
class QWidget;
class TMainFrame;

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

class TShPropsForm;

// The extra colours of a position: drip rail, its RAL colour, its caps and the gasket, with the
// names "Дополнительные цвета" gives back.
struct TExtraColors {
    std::array<int32_t, 4> Ids{};
    QString UpltName;
    QString WotlName;
    QString WotlZaglName;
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

    // The program's glazing-bar properties form "Свойства шпросов", a window that the glazing-bar
    // mode places, binds and shows; none while there is none.
    virtual TShPropsForm *ShPropsForm() { return nullptr; }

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
};
