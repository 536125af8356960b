#pragma once
#include "designer/model/muntin/ShPropsForm.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class TLookupEdit;
class TOVBase;

// "Свойства шпросов": the stay-on-top tool window beside a design window's glazing-bar mode. It
// shows what is selected in the layout under edit (the muntin system and profile, the glass
// chamber of the bars, the exact place of a straight bar, the value of a size line) and hands
// what the user types to the layout through one call, its mode telling what changed. One per
// design window, made and freed with it.
class TfmShProps final : public QWidget, public TShPropsForm {
    Q_OBJECT
public:
    // base: the reference data whose muntin systems and profiles the lists show; none leaves them
    // empty.
    TfmShProps(TOVBase *base, QWidget *owner);

    // ---- What the layout and the design window call.
    void Clear() override;
    // A mode outside 0..5 shows none.
    void SetMode(TShPropsMode mode) override;
    TShPropsMode GetMode() const override { return Mode; }
    void SetHorzOffset(double y) override;
    // From the top; from the field's bottom when "Ввод от нижней границы" is checked.
    double GetHorzOffset() const override;
    void SetVertOffset(double x) override;
    double GetVertOffset() const override;
    void SetSize(double value);
    double GetSize() const override;
    // The profile with its muntin system; 0 takes system 1 and the list's current profile.
    void SetProfile(int32_t profile) override;
    int32_t GetProfileId() const;
    int32_t GetProfileColor() const;
    double GetProfileWidth() const;
    // The chamber choices of a glass unit with that many chambers.
    void SetChamberCount(int32_t count) override;
    void SetChamber(int32_t chamber) override;
    // 0 not set, 1 outer, 2 inner.
    int32_t GetChamber() const override;
    void SetEditMode(int32_t mode) override;
    // 0 standard, 1 extended.
    int32_t GetEditMode() const override;

    // ---- The handlers.
    // Enter in an offset or size edit applies the current mode's value.
    void edHYUpKeyDown(int key);
    void cbHYClick();
    void cbVXClick();
    // The two offset edits of a direction kept in step: the one not typed into follows.
    void edHYUpPropertiesChange();
    void edVXLtPropertiesChange();
    void cbShSysPropertiesChange();
    void cbShprosPropertiesChange();
    void cbCameraPropertiesChange();
    void edShModePropertiesChange();
    // Applies to the bound layout, then gives the chosen profile to every glazing-bar layout of
    // the first construction of every position.
    void btApplyClick();

    TShPropsMode Mode = TShPropsMode::None;
    int32_t ShSysId = 0;
    uint8_t Busy = 0; // the profile list is being opened again
    long double FieldWidth = 0;
    long double FieldHeight = 0;
    TGeoPoint BeginOffset; // the selected bar's ends, as the layout last told them
    TGeoPoint EndOffset;
    std::function<void()> OnApply;

    TLookupEdit *cbShSys;
    TLookupEdit *cbShpros;
    QComboBox *cbCamera;
    QLabel *lbShEditMode;
    QComboBox *cbShEditMode;
    QStackedWidget *pgMode;
    QLineEdit *edHYUp, *edHYDn, *edVXLt, *edVXRt, *edSize;
    QCheckBox *cbHY, *cbVX;
    QPushButton *btApply;
    QPlainTextEdit *mmMsg;
    QStatusBar *sb;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- The rest of the layout's calls, mapped onto the form's own.
    void SetGlassSize(double width, double height) override;
    void SetBeginOffset(TGeoPoint offset) override { BeginOffset = offset; }
    void SetEndOffset(TGeoPoint offset) override { EndOffset = offset; }
    void ShowSize(double value) override { SetSize(value); }
    void SelectSize() override;
    int32_t GetProfile() const override { return GetProfileId(); }
    int32_t GetColour() const override { return GetProfileColor(); }
    double GetWidth() const override { return GetProfileWidth(); }
    int32_t GetSystem() const override { return ShSysId; }
    void ClearMessages() override;
    void AddMessage(const QString &text) override;
    void SetApply(std::function<void()> apply) override { OnApply = std::move(apply); }

    // Runs the bound layout's call with the mode given for its duration.
    void RunApply(TShPropsMode mode);
    void RunApply() { RunApply(Mode); }
    // Selects the profile in its list and takes it as the choice (none when the list lacks it).
    void ChooseProfile(int32_t profile);
    // The profile list, opened for the chosen system when it is closed.
    void EnsureProfilesOpen() const;
    // A value of the chosen profile's row; none without a choice or a row.
    QVariant ChosenProfileField(const QString &field) const;
    QWidget *BuildOffsetPage(const QString &title, const QString &first, QLineEdit *&firstEdit, const QString &second,
                             QLineEdit *&secondEdit, const QString &check, QCheckBox *&box);

    TOVBase *Base;
    int32_t ChosenProfile = 0; // the key chosen in the profile list, kept while others reopen it
};
