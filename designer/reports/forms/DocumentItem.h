#pragma once
#include <QAction>
#include <functional>

// A document of the "Документы" menu: the action the menu shows, and the run behind it. Its
// click runs the document with errors going to the exception box; the print manager calls Run
// itself, so that an error ends its printing loop.
class TDocumentItem : public QAction {
    Q_OBJECT
public:
    TDocumentItem(const QString &name, QObject *parent);
    // The document's run; an item without one stays disabled.
    void SetRun(std::function<void()> run);
    // Runs the document; its errors propagate.
    void Run();

private:
    std::function<void()> FRun;
};
