#pragma once
#include "designer/model/muntin/DecorDialog.h"
#include "designer/model/forms/FalshConstrLogic.h"

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Фальш накладки": the stay-on-top tool window of decor editing that shows and sets the
// overlay side, profiles, colours and width of the opening's decorative bars. What it does is
// in its logic; the controls show the logic's view and hand the user's choices to it.
class TFalshConstrFrm : public QDialog, public TDecorDialog {
    Q_OBJECT
public:
    // The colour dialog, opened modally with its top-left corner at the point (screen
    // coordinates); none when the user cancels it.
    using TColorChooser = std::function<std::optional<TOverlayColors>(vh::gdi::TPoint topLeft)>;
    static void SetColorChooser(TColorChooser chooser);

    explicit TFalshConstrFrm(QWidget *parent = nullptr);

    void Init(TDImpost *bar, QList<TImpost *> *bars) override;
    void Show() override;
    QList<TImpost *> *BarList() const override { return Logic.OpeningBars; }
    void SetBarList(QList<TImpost *> *bars) override { Logic.OpeningBars = bars; }

    // The published handlers.
    void SdsClick();
    void ProfTpInClick();
    void ProfTpOutClick();
    void btChColorClick();
    void chUseWidthClick();
    void eWidthExit();

    TFalshConstrLogic Logic;
    QLabel *lblIn, *lblOut;
    QComboBox *ProfTpIn, *ProfTpOut;
    QLabel *Label1, *InCol, *InKrs;
    QLabel *Label2, *OutCol, *OutKrs;
    QPushButton *btChColor;
    QCheckBox *chUseWidth;
    QLineEdit *eWidth;
    QGroupBox *Sds;
    QButtonGroup *SdsItems; // ids 0 "двусторонний", 1 "наружный", 2 "внутренний"

private:
    // Shows the logic's view in the controls without firing their handlers.
    void ShowView();
};

// Makes the false-bar dialog the one decor editing opens.
void InstallFalshConstrDialog();
