#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;
class QTableView;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The page "Покраска/Ламинация" (TabSheet15): the painting and lamination surcharges of each
// profile, edited in place, with commands that set the focused profile's unset prices to zero or
// clear them all.
class TLaminPage : public QObject {
    Q_OBJECT
public:
    // The price columns the commands act on (KRAS_SAMPLE, the surcharge on one colour, is no price).
    static const QStringList PriceFields;

    explicit TLaminPage(TForm1 &form);
    void Bind(TDM &dm);

    QTableView *tvLamin;
    QMenu *pmLamin;
    vh::ui::Command *miLaminZero;  // "Заменить ненастроенные цены на 0.00"
    vh::ui::Command *miLaminClear; // "Очистить все цены"

    void ZeroUnsetPricesClick();
    void ClearPricesClick();

private:
    // Sets the prices of the focused row as set says and posts; a failure shows nothing and leaves
    // the row as it was.
    void ChangePrices(const std::function<void(const QString &field)> &set);

    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FModel = nullptr;
};
