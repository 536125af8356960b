#pragma once

// The dialogs of other subsystems that a design window opens, one call per dialog: its result,
// or none when the user cancelled. The main window hands the window its implementation; a
// dialog whose subsystem is not there yet answers as if cancelled, which this base does for
// every dialog. Tests fake it.
class TDesignDialogs {
public:
    virtual ~TDesignDialogs() = default;
};
