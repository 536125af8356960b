#pragma once
#include "catalog/editing/SimpleEditor.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The parts an order number is composed of by the database: a running number (N), the current year
// (Y), a fixed text (S) and, in the numbers dealers receive, the dealer's prefix (D). The factory's
// template is NUMBER_TEMPLATE, with a button showing the number it gives now; the dealers' template is
// NUMBER_TEMPLATE_DEALER.
class TfrOrderNumber : public TSimpleEditor {
    Q_OBJECT
public:
    TfrOrderNumber(TDM &dm, const QString &table, bool dealers, QWidget *parent = nullptr);

    // Shows TEST_NUMBER's number in edTestNumber, an empty text when the procedure fails.
    void btTestNumberClick();

    QLineEdit *edName, *edValue;
    QComboBox *cbType;
    QSpinBox *seLength, *seOrder;
    // The factory's template only.
    QPushButton *btTestNumber = nullptr;
    QLineEdit *edTestNumber = nullptr;

protected:
    void ClearEdit() override;
    void LoadCurrent() override;
    std::optional<TSimpleWrite> InsertFromPanel() override;
    std::optional<TSimpleWrite> UpdateFromPanel(int32_t id) override;
    TSimpleWrite DeleteOf(int32_t id) override;

private:
    // The five columns from the panel, or none when a check fails (the message has been shown).
    std::optional<TSimpleWrite> FromPanel(const QString &sql);

    QString FTable;
};
