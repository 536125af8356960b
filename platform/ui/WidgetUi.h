#pragma once
#include "platform/ui/UiHandler.h"

// The real message boxes and modal runs of the programs: QMessageBox, QDialog::exec, QInputDialog.
namespace vh::ui {

class WidgetUi : public UiHandler {
public:
    int messageBox(const MessageRequest &request) override;
    int showModal(QObject *form) override;
    bool inputQuery(const InputRequest &request, QString &value) override;
};

} // namespace vh::ui
