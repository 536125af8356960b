/*
 * Shows one parameter record in a modal form and writes the controls back on request. Bind copies
 * the record into the controls and the picture's bytes into Picture; Store is the reverse and
 * neither posts nor opens an edit, which is left to the caller. The picture commands change only
 * Picture and redraw the label, so nothing reaches the record until Store runs.
 */
#include "catalog/business/ParamEdit.h"

#include "catalog/business/ParamTypes.h"
#include "catalog/editing/DialogParts.h"
#include "catalog/editing/FileChoice.h"
#include "platform/dataset/DataSet.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

using vh::db::Value;

namespace {

const char PictureFilter[] = "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;"
                             "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)";

QString ParamText(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field)).asString();
}

} // namespace

TEdFrm::TEdFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EdFrm"));
    setWindowTitle(QStringLiteral("Параметр"));
    cbGroup = new QComboBox(this);
    cbType = new QComboBox(this);
    // Bind and Store rely on this order: indexes 0 to 4 are the kinds 1 to 5, and index 5 is the
    // entry without a code.
    cbType->addItems(ParamTypeNames());
    edName = new QLineEdit(this);
    // The limit also applies to text set by code, so a longer stored name is shown, and later
    // stored, cut to ten characters.
    edName->setMaxLength(10);
    mmValue = new QPlainTextEdit(this);
    mmDescr = new QPlainTextEdit(this);
    imPic = new QLabel(this);
    imPic->setObjectName(QStringLiteral("imPic"));
    imPic->setMinimumSize(160, 120);
    imPic->setAlignment(Qt::AlignCenter);
    imPic->setContextMenuPolicy(Qt::ActionsContextMenu);
    // QLabel has no double-click signal, so eventFilter catches the event for it.
    imPic->installEventFilter(this);
    miLoad = new QAction(QStringLiteral("Загрузить из файла"), imPic);
    miSave = new QAction(QStringLiteral("Сохранить в файл"), imPic);
    miClear = new QAction(QStringLiteral("Очистить"), imPic);
    imPic->addActions({miLoad, miSave, miClear});
    connect(miLoad, &QAction::triggered, this, &TEdFrm::LoadPicture);
    connect(miSave, &QAction::triggered, this, &TEdFrm::SavePicture);
    connect(miClear, &QAction::triggered, this, &TEdFrm::ClearPicture);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Группа"), cbGroup);
    form->addRow(QStringLiteral("Тип"), cbType);
    form->addRow(QStringLiteral("Имя"), edName);
    form->addRow(QStringLiteral("Значение"), mmValue);
    form->addRow(QStringLiteral("Описание"), mmDescr);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(TitledBox(QStringLiteral(" Изображение "), imPic, this));
    layout->addWidget(OkCancelButtons(this, btOk, btCancel));
    btOk->setText(QStringLiteral("ОК"));
}

void TEdFrm::Bind(const vh::db::DataSet &params, const vh::db::DataSet &groups)
{
    cbGroup->clear();
    const int id = groups.fieldByName(QStringLiteral("ID")).index();
    const int descr = groups.fieldByName(QStringLiteral("DESCR")).index();
    // The group's ID travels as the item's data, since the visible text is only its description. A
    // closed dataset leaves the box empty.
    for (int row = 0; groups.active() && row < groups.recordCount(); ++row)
        cbGroup->addItem(groups.valueAt(row, descr).asString(), groups.valueAt(row, id).asInt());
    const vh::db::Field &group = params.fieldByName(QStringLiteral("GRP"));
    // A group that is missing from the list gives -1 from findData and looks the same as no group;
    // Store then writes null for both.
    cbGroup->setCurrentIndex(group.isNull() ? -1 : cbGroup->findData(group.asInteger()));
    // No kind is "Memo", the entry without a code; an unknown kind shows none.
    const vh::db::Field &kind = params.fieldByName(QStringLiteral("PAR_TYPE"));
    const int code = kind.asInteger();
    // Kind 3, for example, selects index 2, DateTime; null selects index 5; a code of 7 gives -1.
    cbType->setCurrentIndex(kind.isNull() ? 5 : code >= 1 && code <= 5 ? code - 1 : -1);
    edName->setText(ParamText(params, "PAR_NAME").trimmed());
    mmValue->setPlainText(ParamText(params, "VAL"));
    mmDescr->setPlainText(ParamText(params, "DESCR"));
    // The original bytes are kept rather than the decoded image, so storing or saving the picture
    // loses nothing to scaling or recompression.
    Picture = params.fieldByName(QStringLiteral("PIC")).value().asBytes();
    ShowPicture();
}

void TEdFrm::Store(vh::db::DataSet &params) const
{
    params.fieldByName(QStringLiteral("GRP"))
        .setValue(cbGroup->currentIndex() < 0 ? Value() : Value(cbGroup->currentData().toInt()));
    const int type = cbType->currentIndex();
    vh::db::Field &kind = params.fieldByName(QStringLiteral("PAR_TYPE"));
    // With no entry selected neither branch runs, so an unknown kind that Bind could not show
    // survives the edit unchanged. The group differs: no selection there writes null.
    if (type >= 0 && type < 5)
        kind.setValue(type + 1);
    else if (type == 5)
        kind.clear();
    params.fieldByName(QStringLiteral("PAR_NAME")).setValue(edName->text());
    params.fieldByName(QStringLiteral("VAL")).setValue(mmValue->toPlainText());
    params.fieldByName(QStringLiteral("DESCR")).setValue(mmDescr->toPlainText());
    // An empty picture is stored as null, not as a value of zero length.
    params.fieldByName(QStringLiteral("PIC")).setValue(Picture.isEmpty() ? Value() : Value(Picture));
}

void TEdFrm::LoadPicture()
{
    const QString path = ChooseFile(this, "dlgOpenPicture", QString::fromUtf8(PictureFilter), QFileDialog::AcceptOpen);
    QFile file(path);
    // A cancelled choice gives an empty path; that, or a file that cannot be opened, leaves the
    // current picture in place.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    Picture = file.readAll();
    ShowPicture();
}

// The file dialog asks before it replaces a file.
void TEdFrm::SavePicture()
{
    const QString path = ChooseFile(this, "dlgSavePicture", QString::fromUtf8(PictureFilter), QFileDialog::AcceptSave);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The bytes go out as they are held. Choosing another extension in the file dialog does not
    // convert the format.
    file.write(Picture);
}

void TEdFrm::ClearPicture()
{
    Picture.clear();
    ShowPicture();
}

// Draws a scaled copy that fits the label and keeps its proportions. Bytes that Qt cannot decode
// give a blank label but stay in Picture, so a blank label does not prove that there is no
// picture.
void TEdFrm::ShowPicture()
{
    QPixmap pixmap;
    if (!Picture.isEmpty() && pixmap.loadFromData(Picture))
        imPic->setPixmap(pixmap.scaled(imPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imPic->clear();
}

bool TEdFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imPic && event->type() == QEvent::MouseButtonDblClick) {
        LoadPicture();
        // Returning true ends the handling of the double click; other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
