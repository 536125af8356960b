// "Установка импоста в углы" of the bar's context menu: the inner-angle impost tool on that bar.
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/commands/InAngleImpost.h"

void TForm2::N56Click()
{
    if (TImpost *bar = TagOf<TImpost>(PopupMenu1().Tag))
        InAngleTool->Start(bar);
}
