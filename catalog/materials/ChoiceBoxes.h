#pragma once
#include "platform/dataset/DataSet.h"

#include <QComboBox>
#include <cstdint>

// The choice boxes of the paint editors: a dataset's rows by a text field, each with its ID.

// Fills the box from the rows; a row that was chosen and is still there stays chosen, otherwise
// nothing is.
inline void FillChoiceBox(QComboBox &box, const vh::db::DataSet &ds, const char *text)
{
    const int keep = box.currentData().toInt();
    const bool chosen = box.currentIndex() >= 0;
    box.clear();
    if (ds.active()) {
        const int id = ds.fieldByName(QStringLiteral("ID")).index();
        const int name = ds.fieldByName(QLatin1String(text)).index();
        for (int row = 0; row < ds.recordCount(); ++row)
            box.addItem(ds.valueAt(row, name).asString(), ds.valueAt(row, id).asInt());
    }
    box.setCurrentIndex(chosen ? box.findData(keep) : -1);
}

// The chosen row's ID, 0 when nothing is chosen.
inline int32_t ChosenId(const QComboBox &box) { return box.currentIndex() < 0 ? 0 : box.currentData().toInt(); }
