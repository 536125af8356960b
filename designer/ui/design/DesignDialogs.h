#pragma once

class TShPropsForm;

// The dialogs of other subsystems that a design window opens, one call per dialog: its result,
// or none when the user cancelled. The main window hands the window its implementation; a
// dialog whose subsystem is not there yet answers as if cancelled, which this base does for
// every dialog. Tests fake it.
class TDesignDialogs {
public:
    virtual ~TDesignDialogs() = default;

    // The program's glazing-bar properties form "Свойства шпросов", a window that the glazing-bar
    // mode places, binds and shows; none while there is none.
    virtual TShPropsForm *ShPropsForm() { return nullptr; }
};
