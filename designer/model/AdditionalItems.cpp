/*
 * Defines the shared additional-items pointer, which starts out null.
 */
#include "designer/model/AdditionalItems.h"

TAdditionalItems *AdditionalItems = nullptr;
