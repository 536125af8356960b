#pragma once
#include <QString>
#include <QStringList>

namespace vh::db {
class DataSet;
}

// The typed columns of a parameter row (PARAMS, WSHOP_PARAMS) filled from its value text VAL by
// its kind PAR_TYPE: 1 INTG, 2 FLT, 3 DT_TM, 4 BOOL, 5 STR.
enum class TParamRules {
    // System parameters: all five typed columns are emptied first; a float is read with the
    // locale's decimal separator and must be a number.
    System,
    // Workshop parameters: the other typed columns keep their values; a float is its leading
    // number with a point, whatever the locale.
    Workshop,
};

// The entries of the system parameters' type box, the first five holding the kinds 1 to 5.
QStringList ParamTypeNames();

// Fills the typed column of the dataset's current row (being edited or inserted). A float or date
// text that does not convert throws std::invalid_argument with the conversion's message, leaving
// the row as it was.
void FillTypedColumns(vh::db::DataSet &row, TParamRules rules);
