#pragma once
// Qt's headers first: moc cannot read <compare> (platform/gdi) unless Qt included it before.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class TDSopr;
class TDrawingItem;
class TVHDrawing;

// "Сопряжение": the fillet tool window of the sketch editor. The user picks two items in the
// sketch, sets the radius, steps through the fillet arcs and adds the one shown.
class TfmDrawingSopr : public QDialog {
    Q_OBJECT
public:
    // Closed: what the sketch window does when this window closes (release its button, no tool).
    TfmDrawingSopr(QWidget *Owner, TVHDrawing &Drawing, std::function<void()> Closed);
    ~TfmDrawingSopr() override;

    // An item clicked in the sketch in the fillet mode.
    void PickItem(TDrawingItem *Item);
    // Stage 1, no items, no variants.
    void ResetFillet();
    void SetStage(std::uint8_t Stage);
    // The current variant as the sketch's overlay.
    void ShowVariant();
    void ApplyVariant();
    void btPrevClick();
    void btNextClick();
    void eRChanged(const QString &Text);

    std::uint8_t Stage() const { return FStage; }
    int Variant() const { return FVariant; }
    const TDSopr &Sopr() const { return *FSopr; }

    QPushButton *btItem1 = nullptr;
    QPushButton *btItem2 = nullptr;
    QLineEdit *eR = nullptr;
    QPushButton *btPrev = nullptr;
    QPushButton *btNext = nullptr;
    QPushButton *btApply = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

public slots:
    void done(int Result) override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void StepVariant(int Step);

    std::unique_ptr<TDSopr> FSopr;
    std::uint8_t FStage = 1;
    TDrawingItem *FItem1 = nullptr;
    TDrawingItem *FItem2 = nullptr;
    TVHDrawing &FDrawing;
    int FVariant = 0;
    std::function<void()> FClosed;
};
