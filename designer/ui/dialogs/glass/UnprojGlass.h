#pragma once
#include "designer/data/UnprojRecords.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUrl;
class TGlassFrm;
struct TGlassFrmLinks;

// "Непроектируемый стеклопакет": one glass unit of an unprojected position: its make-up in the
// glass unit frame, height, width, area and shape, and a drawing (a picture, shown here, or any
// other document, named with a button that hands it to the desktop's opener). The drawing is
// written to the user's temporary folder under its plain file name only while it is shown or
// edited. Made for one use; after "Применить" the caller takes GetDescr.
class TfmUnprojGlass : public QDialog {
    Q_OBJECT
public:
    explicit TfmUnprojGlass(const TGlassFrmLinks &links, QWidget *parent = nullptr);

    void SetDescr(const TUnprojGlassDescr &descr);
    TUnprojGlassDescr GetDescr() const { return FDescr; }

    void btAddClick();
    void btClearClick();
    void btEditClick();
    // Reads every edit first: an area that is no number is refused with a message, and nothing
    // is taken.
    void btApplyClick();

    // What hands a document to the desktop; the tests put their own in its place.
    std::function<bool(const QUrl &)> OpenInDesktop;

    // The current drawing, which Apply takes.
    QString DrawingName;
    QByteArray DrawingData;

    TGlassFrm *IGls;
    QLineEdit *eHeight;
    QLineEdit *eWidth;
    QLineEdit *eSquare;
    QGroupBox *rgForm;
    QButtonGroup *Forms;
    QLabel *iPic;          // a picture drawing
    QWidget *DocumentView; // another document: its name and "Открыть"
    QLabel *DocumentName;
    QPushButton *btOpenDocument;
    QPushButton *btAdd;
    QPushButton *btClear;
    QPushButton *btEdit;
    QPushButton *btApply;
    QPushButton *btCancel;

private:
    // Writes the drawing to its temporary file and shows it: a picture in iPic, a document named
    // in DocumentView; the file's path, empty when there is none or it cannot be written.
    QString ShowDrawing(bool deleteAfter);
    void ShowEmptyContext();

    TUnprojGlassDescr FDescr;
};
