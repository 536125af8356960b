// "Установка импоста в углы" of the bar's context menu: the inner-angle impost tool on that bar.
#include "designer/model/DesignMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/InAngleImpost.h"

void TForm2::N56Click()
{
    TImpost *const *bar = std::get_if<TImpost *>(&PopupMenu1().Tag);
    if (bar && *bar)
        InAngleTool->Start(*bar);
}
