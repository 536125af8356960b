/*
 * Looks a bar up by pointer in a copy of the selection.
 */
#include "designer/model/DesignWindow.h"

#include <algorithm>

bool TDesignWindow::IsElementSelected(const TImpost *bar) const
{
    const std::vector<TImpost *> selected = SelectedElements();
    return std::find(selected.begin(), selected.end(), bar) != selected.end();
}
