#pragma once
#include <cstdint>

struct TUnprojGlassDescr;
struct TUnprojImpostDescr;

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
};
