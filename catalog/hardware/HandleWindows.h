#pragma once
#include <QDialog>
#include <QLabel>
#include <functional>

class QCheckBox;
class QComboBox;
class QMenu;
class QTableView;
class THanDM;

namespace vh::ui {
class Command;
}

// A picture box with its menu: cut, copy, paste, delete, save and load. The owner stores what the
// box is given (a file chosen to load, a pasted image) and clears the stored picture; the box
// shows a placeholder while there is none.
class TPictureBox : public QLabel {
    Q_OBJECT
public:
    explicit TPictureBox(QWidget *parent = nullptr);

    // Shows the picture, or the placeholder for a null one.
    void ShowImage(const QImage &image);
    bool HasPicture() const { return !FImage.isNull(); }

    std::function<void(const QString &path)> OnLoadFile;
    std::function<void(const QImage &image)> OnPaste;
    std::function<void()> OnClear;

    QMenu *pmPicture;
    vh::ui::Command *miCut, *miCopy, *miPaste, *miDelete, *miSave, *miLoad;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void LoadClick();
    void SaveClick();

    QImage FImage;
};

// "Параметры ручки": the handle's picture, type and double-sided flag, and the profiles it fits.
class THandleFrm : public QDialog {
    Q_OBJECT
public:
    explicit THandleFrm(THanDM &han, QWidget *parent = nullptr);

    // The handle's row into the controls: its picture (left as it was when the stored bytes are no
    // picture this program reads), type and flag.
    void ShowPicture();
    // The file's bytes stored as the picture, whatever they are; a failing write shows nothing.
    void LoadFile(const QString &path);

    TPictureBox *imPicture;
    QComboBox *cbType;
    QCheckBox *cbDblSide;
    QTableView *grHandles, *grHandProf;

protected:
    // Closing posts and applies the handle's pending edit.
    void done(int result) override;

private:
    void StoreBytes(const QByteArray &bytes);

    THanDM &FHan;
    bool FLoading = false;
};

// "Рисунок на чертеже": the handle's monochrome 32 × 96 picture for the construction drawing.
class THandlePict : public QDialog {
    Q_OBJECT
public:
    explicit THandlePict(THanDM &han, QWidget *parent = nullptr);

    void ShowPicture();
    // A picture file checked and stored as a one-bit bitmap; a misfit is refused with a message.
    void LoadFile(const QString &path);
    void LoadImage(const QImage &image);

    TPictureBox *imPicture;

private:
    THanDM &FHan;
};

// "Дополнительные параметры накладки": the colours an overlay suits.
class TNaklFrm : public QDialog {
    Q_OBJECT
public:
    explicit TNaklFrm(THanDM &han, QWidget *parent = nullptr);

    QTableView *grColors;
};

extern THandleFrm *HandleFrm;
extern THandlePict *HandlePict;
extern TNaklFrm *NaklFrm;
