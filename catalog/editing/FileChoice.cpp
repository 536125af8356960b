/*
 * Sets up a Qt file dialog, runs it through the application's modal handler and returns the first
 * chosen path.
 */
#include "catalog/editing/FileChoice.h"

#include "platform/ui/UiHandler.h"

#include <memory>

QString ChooseFile(QWidget *parent, const char *name, const QString &filter, QFileDialog::AcceptMode mode,
                   const QString &suffix)
{
    // Freed on every return, although it has a parent.
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setNameFilter(filter);
    if (!suffix.isEmpty())
        dialog->setDefaultSuffix(suffix);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own dialog is made of widgets that can be found by name, unlike the system's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (vh::ui::showModal(dialog.get()) != vh::ui::mrOk || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}
