/*
 * Makes and destroys the holder here because std::unique_ptr needs the complete QWidget to delete
 * it.
 */
#include "catalog/editing/UnplacedWidgets.h"

#include <QWidget>

TUnplacedWidgets::TUnplacedWidgets() : FHolder(std::make_unique<QWidget>()) {}

TUnplacedWidgets::~TUnplacedWidgets() = default;
