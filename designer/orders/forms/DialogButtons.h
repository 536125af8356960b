#pragma once
#include <QString>

class QDialog;
class QFormLayout;
class QPushButton;

// The two buttons of a small order dialog, right-aligned in a last row of its form: the default
// one closes with OK, the other (caption "Отмена") cancels.
struct TDialogButtons {
    QPushButton *ok;
    QPushButton *cancel;
};
TDialogButtons AddDialogButtons(QDialog &dialog, QFormLayout &form, const QString &okName, const QString &okCaption,
                                const QString &cancelName);
