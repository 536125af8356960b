#pragma once
#include "platform/ui/Command.h"

#include <functional>

// A document of the "Документы" menu: the command the menu shows, and the run behind it. Its
// click runs the document with errors going to the exception box; the print manager calls Run
// itself, so that an error ends its printing loop. An item without a run stays disabled.
class TDocumentItem : public vh::ui::Command {
    Q_OBJECT
public:
    TDocumentItem(const QString &name, QObject *parent);
    // The document's run.
    void SetRun(std::function<void()> run);
    // Runs the document; its errors propagate.
    void Run();

private:
    void RunFromMenu();

    std::function<void()> FRun;
};
