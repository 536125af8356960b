#pragma once
#include "designer/ui/dialogs/PictCls.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;

// "Добавление чертежа": a picture file viewed page by page, the part to keep framed with the
// mouse, named and encoded as BMP or JPEG. After OK the caller takes ResultData and ResultName
// (the name typed plus ".bmp" or ".jpeg"). Made for one use.
class TfmShowPict : public QDialog {
    Q_OBJECT
public:
    // Opens the picture at path, when given, and offers its file name less its extension.
    explicit TfmShowPict(const QString &path, QWidget *parent = nullptr);
    ~TfmShowPict() override;

    // "Имя": the file name with the first occurrence of its extension taken out.
    void OfferName(const QString &fileName);
    // Opens the picture: a file no reader decodes is named in a message and nothing is loaded.
    void LoadPicture(const QString &path);
    // Draws the current page into the back buffer and shows it.
    void ShowPage();
    void SelectPage(int page);
    void btOpenClick();
    // "Применить": encodes the frame (the whole page without one); refuses an empty name, and
    // says so when the picture cannot be encoded, staying open in both cases.
    void btApplyClick();
    // The selection, in view coordinates, as the mouse draws it.
    void StartSelection(QPoint at);
    void MoveSelection(QPoint at);
    void EndSelection();

    std::unique_ptr<TPictCls> Picture;
    QImage BackBuffer; // the page as drawn, without the frame
    // The frame from where the drag started to the pointer, either way round; the area it holds
    // runs from the smaller to the larger of both coordinates (that one not included).
    QPoint SelectionStart;
    QPoint SelectionEnd;
    QRect SelectedArea() const;
    QByteArray ResultData;
    QString ResultName;

    QScrollArea *ScrollBox1;
    QLabel *Image1;
    QLabel *Label1; // Страницы:
    QToolButton *btPages;
    QMenu *pmPages;
    QPushButton *btOpen;
    QLineEdit *eFileName;
    QComboBox *cbFrmtLst; // BMP, JPEG
    QPushButton *btApply;
    QPushButton *btCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowSelection();
    void ScrollNearEdge(QPoint at);

    bool FDragging = false;
};
