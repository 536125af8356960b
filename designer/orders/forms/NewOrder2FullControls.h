#pragma once
// What the order form's source files share about its controls.
#include "platform/text/DateDouble.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <cstdint>
#include <optional>

namespace order_form {

inline const QString DateFormat = QStringLiteral("dd.MM.yyyy");
// The stage window table's columns.
inline constexpr int TypeColumn = 0;
inline constexpr int CountColumn = 1;
inline constexpr int NonStandardColumn = 2;
// On the type column: MATERIAL_ID and the row's STAGE_WINNUM.ID.
inline constexpr int MaterialRole = Qt::UserRole;
inline constexpr int WindowRowIdRole = Qt::UserRole + 2;
// The dealer list's ED_NUM_D and the district list's delivery cost.
inline constexpr int DealerNumberedRole = Qt::UserRole + 1;
inline constexpr int DistrictCostRole = Qt::UserRole + 1;

// The day number of the date typed in edit, none when it holds no date.
inline std::optional<int32_t> DayOf(const QLineEdit *edit)
{
    const QDate date = QDate::fromString(edit->text(), DateFormat);
    if (!date.isValid())
        return std::nullopt;
    return static_cast<int32_t>(vh::text::dateToDouble(date));
}

// The id of the list's row, 0 for none.
inline int32_t IdOf(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

} // namespace order_form
