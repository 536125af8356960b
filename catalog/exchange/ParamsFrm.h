#pragma once
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Ввод параметров запроса": the statement and one row per parameter to type its value into.
class TParamsFrm : public QDialog {
    Q_OBJECT
public:
    TParamsFrm(const QString &statement, const QStringList &names, QWidget *parent = nullptr);

    QPlainTextEdit *mmSQL = nullptr;
    QTableWidget *Inspector = nullptr; // name, value
    QPushButton *btRun = nullptr;
    QPushButton *btCancel = nullptr;

    // The typed values, in the order of the names.
    QStringList Values() const;

    // Asks the values of a statement's parameters modally; false when cancelled.
    static bool Ask(const QString &statement, const QStringList &names, QStringList &values, QWidget *parent);
};
