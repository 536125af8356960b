#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct TUnprojGlassDescr;
struct TUnprojImpostDescr;
class QTreeWidget;
class QWidget;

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

// What the picture dialog hands back: the drawing's name and its picture bytes.
struct TPictureChoice {
    QString Name;
    QByteArray Data;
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
};
