#pragma once
#include <functional>

class QAbstractItemView;

// The editors' double click: it acts only on a data cell, never on a header or the empty area.
void OnDataCellDoubleClick(QAbstractItemView &view, std::function<void()> action);
