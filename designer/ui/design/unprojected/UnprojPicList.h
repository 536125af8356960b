#pragma once
#include "designer/core/GlassUnitSave.h"

#include <QTreeWidgetItem>

// An entry of the drawing list "Чертежи" (lstPics) of an unprojected position: it owns its file
// record. Columns "Наименование" and "Базовый".
class TPicListItem final : public QTreeWidgetItem {
public:
    TPicListItem(QTreeWidget *list, TUnprojFileItem descr);

    TUnprojFileItem Descr;
};

// The caption of the entry that stands for the construction drawn in the window.
inline constexpr char16_t DesignedPartCaption[] = u"Чертеж конструктора";
// The filter of the file dialog that chooses attached files.
inline constexpr char16_t AllFilesFilter[] = u"Все файлы|*.*";
