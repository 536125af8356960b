#pragma once
#include <QDialog>

class QTextEdit;

namespace vh::dealersync {

// The log of a package's scripts while they run: each statement in grey, a failure in red and
// "OK!" in green after a script that ran through. Open only while an import runs scripts.
class TScriptLog : public QDialog {
    Q_OBJECT
public:
    explicit TScriptLog(QWidget *parent = nullptr);

    // Empties the log and shows it.
    void Start();
    void Statement(const QString &text);
    void Error(const QString &text);
    void Done();
    QString Text() const;
    // How many times an import opened the log.
    int Runs = 0;

    QTextEdit *edLog;

private:
    void add(const QString &text, const char *colour);
};

} // namespace vh::dealersync
