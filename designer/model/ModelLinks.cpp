// The model's links to the windows and dialogs that implement them, set by the program at start.
#include "designer/model/AdditionalItems.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/muntin/MuntinDefaults.h"

TAdditionalItems *AdditionalItems = nullptr;
TMainWindowLink *MainWindow = nullptr;
TMuntinDefaults *MuntinDefaults = nullptr;
