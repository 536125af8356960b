#pragma once
#include "libs/shapes/ShapeDescr.h"
#include "libs/shapes/ShapePlugIn.h"

#include <QDialog>
#include <QMap>

class QAbstractButton;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The dialog of a shape plug-in, built from the shape's description: a tool window with the
// drawing (Image2), the hidden button picture (Image1), the size edits over the drawing and the
// buttons OK (the check) and "Отмена". Neither button is default or cancel, so Enter and
// Escape close nothing; in a size edit they move on as Tab does.
class TGmtFrm : public QDialog {
    Q_OBJECT
public:
    // host lends the message box for refusals; without one a refusal is not shown.
    TGmtFrm(const vh::shapes::ShapeDescr &shape, const TGmtHost *host, QWidget *parent = nullptr);

    // The texts and ticks of the controls, and back.
    vh::shapes::ShapeSizes sizes() const;
    void setSizes(const vh::shapes::ShapeSizes &sizes);
    // The contour of the sizes the controls hold now.
    std::vector<vh::shapes::ShapeEntry> ComputePoints() const;

    void cxButton1Click();
    // Enter and Escape become Tab; true when the key was taken.
    bool H2KeyDown(QKeyEvent *event);
    // A check box was clicked (IsRBClick, cxCheckBox1Click, ...): the shape's enabling rules.
    void CheckBoxClick(const QString &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addExtra(const vh::shapes::ExtraControl &extra);
    void refuse(const QString &text);

    const vh::shapes::ShapeDescr &m_shape;
    const TGmtHost *m_host;
    QLabel *Image1;
    QLabel *Image2;
    QPushButton *cxButton1;
    QPushButton *cxButton2;
    QMap<QString, QLineEdit *> m_edits;
    QMap<QString, QCheckBox *> m_checks;
    QMap<QString, QSpinBox *> m_spins;
};
