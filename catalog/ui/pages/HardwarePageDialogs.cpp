// The catalogue's commands that ask through a standard dialog: the colour mark and the picture.
#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/pages/HardwareCells.h"
#include "catalog/ui/pages/HardwarePage.h"
#include "platform/ui/UiHandler.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <stdexcept>

// The dialog opens on the colour parsed from COL_MARK, or on white when ColourMarkOf yields none.
// A confirmed choice only goes into the field: this method does not post the record.
void THardwarePage::ColorMarkClick()
{
    if (!HasComponent())
        return;
    vh::db::DataSet &c = DM->FurCompon;
    QColorDialog dialog(ColourMarkOf(c.fieldByName(QStringLiteral("COL_MARK")).asString()).value_or(Qt::white),
                        Catalogue);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    EditIfBrowsing(c);
    c.fieldByName(QStringLiteral("COL_MARK")).setAsString(ColourMarkText(dialog.currentColor()));
}

void THardwarePage::IconClick()
{
    if (!HasComponent())
        return;
    QFileDialog dialog(Catalogue);
    dialog.setObjectName(QStringLiteral("OpenPic"));
    dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // constFirst below needs a non-empty list, so a confirmed dialog without a file is treated
    // like a cancelled one.
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    QFile file(dialog.selectedFiles().constFirst());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Не удается открыть файл %1").arg(file.fileName()).toStdString());
    const QByteArray bytes = file.readAll();
    // The name filter looks only at the extension, so the content is decoded as a check before the
    // dataset is touched. A file that yields no picture therefore leaves the record out of edit
    // mode and ICO unchanged.
    if (StoredPicture(bytes).isNull())
        throw std::runtime_error(QStringLiteral("Файл %1 не содержит рисунка").arg(file.fileName()).toStdString());
    vh::db::DataSet &c = DM->FurCompon;
    EditIfBrowsing(c);
    // The bytes go in as read from the file, not as a re-encoded image, and the record is not
    // posted here.
    c.fieldByName(QStringLiteral("ICO")).setValue(vh::db::Value(bytes));
}
