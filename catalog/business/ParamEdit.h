#pragma once
#include <QByteArray>
#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vh::db {
class DataSet;
}

// "Параметр": one system parameter, shown from the record the caller binds and written back into
// it after "ОК": its group, kind, name, value, description and picture.
class TEdFrm : public QDialog {
    Q_OBJECT
public:
    explicit TEdFrm(QWidget *parent = nullptr);

    // Shows the parameters' current record; the group box lists the groups (ID, DESCR).
    void Bind(const vh::db::DataSet &params, const vh::db::DataSet &groups);
    // Writes the controls into the parameters' current record, which is being edited.
    void Store(vh::db::DataSet &params) const;

    // The picture's commands: the bytes of a chosen file, the bytes into a file, none.
    void LoadPicture();
    void SavePicture();
    void ClearPicture();

    QComboBox *cbGroup, *cbType;
    QLineEdit *edName;
    QPlainTextEdit *mmValue, *mmDescr;
    QLabel *imPic;
    QAction *miLoad, *miSave, *miClear;
    QPushButton *btOk, *btCancel;
    QByteArray Picture;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPicture();
};
