#pragma once
#include <QDialog>
#include <QString>

class QTextBrowser;

// The list of changes of a program: a text file shown modally, read-only.
class TfrmWhatsNew : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWhatsNew(QWidget *owner = nullptr);

    // Shows the file when it exists, else nothing. An empty path stands for "WhatsNew.txt" in the
    // program's own folder, an empty caption for "Что нового...".
    void Execute(const QString &path, const QString &caption);

    QTextBrowser *Memo = nullptr;
};
