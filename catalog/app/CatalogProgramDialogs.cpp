#include "catalog/app/CatalogRegistry.h"

#include "catalog/ui/MainForm.h"
#include "common/forms/WhatsNewFrm.h"

// One assignment per dialog an editor brings: dialogs.Scripts = ...;
TCatalogDialogs CatalogDialogs()
{
    TCatalogDialogs dialogs;
    dialogs.WhatsNew = [](const QString &fileName) {
        TfrmWhatsNew window(Form1);
        window.ShowFile(fileName, QString());
    };
    return dialogs;
}
