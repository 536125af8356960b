#include "designer/model/DesignWindow.h"

bool MainFormClosing = false;
