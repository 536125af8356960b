#pragma once
#include <QObject>

class QLabel;
class QRadioButton;
class QSpinBox;
class QToolBar;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
} // namespace vh::ui

// The page "Системы профилей" (tbProfSys): the additional settings of the current profile system
// (the system parameter frame placed by its editor, the glass allowance, the sill construction)
// and the buttons that commit or roll back the catalog's pending changes.
class TProfSysPage : public QObject {
    Q_OBJECT
public:
    // The bits of PROF_SYSTM.CONSTR_PRM.
    static constexpr int SillInFrame = 1; // "Порог в раму"
    static constexpr int FrameInSill = 2; // "Рама в порог"

    explicit TProfSysPage(TForm1 &form);
    void Bind(TDM &dm);

    QToolBar *tbPSBtns;
    vh::ui::Command *btPSCommit;   // "Сохранить"
    vh::ui::Command *btPSRollback; // "Откатить"
    QSpinBox *edGlsDelta;
    QRadioButton *cbPSPorog1;
    QRadioButton *cbPSPorog2;
    QLabel *imPSPorog1;
    QLabel *imPSPorog2;

    // Shows the current system's sill construction and glass allowance without storing anything.
    void ShowSillConstruction();
    // The click of both sill buttons: stores the ticked construction when it differs.
    void StoreSillConstruction();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AttachSillHandler();
    void StoreGlassDelta(int value);

    TForm1 &Form;
    TDM *DM = nullptr;
    bool FShowing = false;
};
