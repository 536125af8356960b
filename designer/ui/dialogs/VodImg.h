#pragma once
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Параметры водоотлива": the cross-section picture of a drip sill chosen from a list and its
// formula, up to five segment lengths and four bend angles. Stores nothing; the caller fills the
// list, names the OK button after its own add button and reads the choice after OK.
class TVodImg : public QDialog {
    Q_OBJECT
public:
    explicit TVodImg(QWidget *owner = nullptr);

    // A picture of the list: its name, id and image bytes (empty: no image).
    void AddPicture(const QString &name, int32_t id, const QByteArray &image);
    // The selected picture's id; none without a selection.
    std::optional<int32_t> PictureId() const;
    // The nine texts as entered: segments 1 to 5, then angles 1 to 4.
    QStringList Texts() const;

    void FormShow();
    void picListClick();
    // The image in the bytes, tried as JPEG, bitmap and icon; the box stays empty for bytes none of
    // them decodes (a metafile among them) and for none.
    void ShowPicture(const QByteArray &image);

    QLabel *cxImage1;
    QListWidget *picList;
    QLineEdit *edLine[5];
    QLineEdit *edAngle[4];
    QPushButton *btOk;
    QPushButton *btCancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
