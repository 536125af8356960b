#pragma once
#include <QString>

// Message box flags, answers and modal results keep the numbers of the Windows message box and
// of VCL forms: callers pass and compare them as plain numbers (16 error icon, 6 Yes, 1 OK, ...).
namespace vh::ui {

enum MessageFlag : int {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbAbortRetryIgnore = 0x2,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbRetryCancel = 0x5,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
    MbDefButton2 = 0x100,
    MbDefButton3 = 0x200,
    MbTopMost = 0x40000,
};

enum MessageAnswer : int {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
};

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Error, Question, Warning, Information };

struct MessageRequest {
    QString caption;
    QString text;
    int flags = 0;

    Buttons buttons() const;
    Icon icon() const;
    // Zero-based index of the button that starts focused.
    int defaultButton() const { return (flags >> 8) & 0x3; }
    bool topMost() const { return (flags & MbTopMost) != 0; }
};

// The one-line text query of the framework (caption, prompt, initial text).
struct InputRequest {
    QString caption;
    QString prompt;
    QString value;
};

// What a modal run shows: the form's class, object name and window title.
struct ModalRequest {
    QString formClass;
    QString formName;
    QString title;
};

} // namespace vh::ui
