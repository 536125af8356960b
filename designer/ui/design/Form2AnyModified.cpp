// The glass reminders wait until every position window's changes are saved.
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"

bool TForm2::AnyWindowModified() const
{
    if (Modified)
        return true;
    if (!MainWindow)
        return false;
    for (TDesignWindow *window : MainWindow->PositionWindowsByNumber())
        if (const auto *form = dynamic_cast<const TForm2 *>(window); form && form->Modified)
            return true;
    return false;
}
