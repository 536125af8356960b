#pragma once
#include "designer/ui/dialogs/SelectColLink.h"
#include "designer/ui/dialogs/SelectColorModel.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TWoodDM;
class TWoodLookup;

// The embeddable panel in which the user chooses how a wooden or wood-aluminium construction is
// painted (none, one colour, two colours, non-standard, ageing) and, for wood-aluminium, the RAL
// colour of the aluminium overlays. The lists and the turning of the choice into a colour set
// live in TSelectColModel; this frame shows them.
class TfrSelectCol : public QFrame, public TSelectColLink {
    Q_OBJECT
public:
    // The lists from the wood module's colour catalogue; the cost lists of the colours chosen
    // come from it too.
    explicit TfrSelectCol(TWoodDM &wood, QWidget *parent = nullptr);
    // The lists from the catalogue rows given; costs (none: no cost lists) loads the cost lists.
    TfrSelectCol(const std::vector<TWoodColorRow> &catalogue, const QStringList &overlayRal, TWoodLookup *costs,
                 QWidget *parent = nullptr);

    // TSelectColLink
    void ShowOverlays(bool shown) override;
    void SelectOverlay(const QString &text) override;
    // The selected overlay RAL number; "@@" when none is selected.
    QString GetOverlayText() override;
    // True when the choice is complete.
    bool GetColorsChecked(TWoodColors &colors);
    void GetColors(TWoodColors &colors) override { GetColorsChecked(colors); }
    void SetColors(TWoodColors colors) override;
    QString GetDescr() override;

    // Called after every change of the choice.
    std::function<void()> FOnColorsChanged;

    const TSelectColModel &Model() const { return FModel; }

    QRadioButton *rbNone, *rbOne, *rbTwo, *rbNStd, *rbOld;
    QStackedWidget *pgTabs;
    QWidget *pg0, *pg1, *pg2, *pg3, *pg4;
    QLabel *lbOne;
    QComboBox *cbOne;
    QLabel *lbTwo1, *lbTwo2;
    QComboBox *cbTwo1, *cbTwo2;
    QCheckBox *cbNStdTwo;
    QLabel *lbNStd1, *lbNStd2, *lbNStdMan;
    QComboBox *cbNStd1, *cbNStd2;
    QPushButton *btNStd1, *btNStd2;
    QCheckBox *cbNStdMan1, *cbNStdMan2, *cbNStdLis1, *cbNStdLis2;
    QCheckBox *cbOldTwo;
    QLabel *lbOld1, *lbOld2, *lbOldMan;
    QComboBox *cbOld1, *cbOld2;
    QPushButton *btOld1, *btOld2;
    QCheckBox *cbOldMan1, *cbOldMan2, *cbOldLis1, *cbOldLis2;
    QLabel *lWank;
    QComboBox *cbWank;
    QMenu *mnFilter;

    // The handlers, as the controls call them.
    void rbOneClick(int mode);
    void cbNStdTwoClick(int mode);
    void btNStd1Click(int target);
    void N1Click(int filter);
    void cbOldMan1Click(int mode, bool second);
    void DoColorsChanged();

private:
    // The controls of a two-colour page (3 non-standard, 4 ageing).
    struct TPageControls {
        QCheckBox *Two;
        QLabel *Label1, *Label2, *ManLabel;
        QComboBox *Combo1, *Combo2;
        QPushButton *Button1, *Button2;
        QCheckBox *Man1, *Man2, *Lis1, *Lis2;
    };
    void Build();
    QWidget *BuildPage(int mode, TPageControls &c);
    TPageControls &Controls(int mode) { return mode == 4 ? FOld : FNStd; }
    // The state from the controls, and the controls from a state.
    TSelectColState ReadState() const;
    void ShowState(const TSelectColState &state);
    void ShowPageVisibility(int mode);
    QComboBox *FilterTarget() const;

    TSelectColModel FModel;
    TWoodLookup *FCosts = nullptr;
    TPageControls FNStd{}, FOld{};
    int FMode = 1;
    int FFilterTarget = 0;
    QString FDescr;
    bool FShowing = false; // controls set from a state: no change notification
};
