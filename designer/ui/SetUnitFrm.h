#pragma once
#include <QDialog>
#include <cstdint>

class QTabWidget;
class QToolButton;
class TBlockManager;
class TForm2;
class TGmtrFrame;
struct TSaveFrame;

// "Выбор параметров единицы": one more product for a block. A numbered template button builds a
// construction stretched over the picked rectangle of the block, as a new position with its own
// window and button, linked to the block's position.
class TSetUnitFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetUnitFrm(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1; // "Окно"
    TGmtrFrame *GmtrFrame1;

    // The block and the rectangle (its drawing units) the product goes into; no button down, the
    // shape page hidden.
    void Setup(TBlockManager &block, double left, double top, double right, double bottom);
    // The pressed template becomes the new position; the wizard closes with OK. A template that
    // cannot be read, a block window of no known material and a cancelled position number create
    // nothing.
    void TemplateButtonClick(QToolButton *sender);

    // The window the last template made; none.
    TForm2 *Created = nullptr;

private:
    // The rest of the click once the position number is known: the window, its construction and
    // position button, and the links to the block.
    void CreateProduct(TForm2 &blockWindow, TSaveFrame &saved, const QString &file, int32_t number,
                       int32_t count);

    TBlockManager *FBlock = nullptr; // not owned
    double FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
    double FWidth = 0, FHeight = 0;
};
