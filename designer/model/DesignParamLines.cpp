/*
 * Gives GetDesignParamLines an empty body: the list stays as passed.
 */
#include "designer/model/DesignParamLines.h"

void GetDesignParamLines(TSaveFrame &, QStringList &, const QString &, const TDataModuleSet *) {}
