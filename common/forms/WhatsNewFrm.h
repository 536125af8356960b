#pragma once
#include <QDialog>
#include <QString>

class QTextBrowser;

// The list of changes of a program "Что нового...": a text file shown modally, read-only, above
// the other windows and centred on its owner.
class TfrmWhatsNew : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWhatsNew(QWidget *owner = nullptr);

    // Shows the file when it exists, else nothing. An empty path stands for "WhatsNew.txt" in the
    // program's own folder, an empty caption for "Что нового...".
    void ShowFile(const QString &path, const QString &caption);

    QTextBrowser *Memo = nullptr;
};
