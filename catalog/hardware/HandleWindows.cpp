/*
 * Lets the user edit a handle's type, sidedness, picture and drawing picture, and the colours an
 * overlay suits. TPictureBox only shows an image and offers the menu; what a load, paste or clear
 * means is up to the callbacks its window installs. The windows store through THanDM, reopen
 * Handles and draw again from the row, so the box shows what was stored. ShowPicture draws the row
 * Handles stands on, so the handle has to be opened beforehand.
 */
#include "catalog/hardware/HandleWindows.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/FileChoice.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/hardware/HanDM.h"
#include "designer/data/DataSetSetup.h"
#include "platform/gdi/Picture.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

THandleFrm *HandleFrm = nullptr;
THandlePict *HandlePict = nullptr;
TNaklFrm *NaklFrm = nullptr;

namespace {

using vh::db::Value;

// The file a picture dialog chooses; empty when cancelled.
QString PictureFile(QWidget *parent, QFileDialog::AcceptMode mode)
{
    return ChooseFile(parent, "PictureDialog", QStringLiteral("Рисунки (*.jpg *.jpeg *.bmp *.ico);;Все файлы (*)"),
                      mode);
}

QImage Placeholder()
{
    // The image is 32 pixels wide and a one-pixel outline of width 31 covers pixels 0 to 31, so
    // the frame lies exactly on the edge, with both diagonals inside.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::lightGray);
    painter.drawRect(0, 0, 31, 31);
    painter.drawLine(0, 0, 31, 31);
    painter.drawLine(0, 31, 31, 0);
    return image;
}

QByteArray BitmapBytes(const QImage &image)
{
    // The clipboard gives an image without file bytes, so a pasted picture is written as a bitmap
    // file in memory to have something to store.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

TPictureBox::TPictureBox(QWidget *parent) : QLabel(parent)
{
    // Both picture windows use this box; the scaling set here suits the handle's picture, and the
    // drawing window switches it off again.
    setObjectName(QStringLiteral("imPicture"));
    setMinimumSize(96, 96);
    setAlignment(Qt::AlignCenter);
    setScaledContents(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    pmPicture = new QMenu(this);
    auto command = [this](const char *name, const char *text, std::function<void()> work) {
        auto *item = new vh::ui::Command(QString::fromUtf8(text), this);
        item->setObjectName(QLatin1String(name));
        item->handle(this, [work = std::move(work)] { RunCommand(work); });
        pmPicture->addAction(item);
        return item;
    };
    miCut = command("miCut", "Вырезать", [this] {
        if (!HasPicture())
            return;
        // The image goes to the clipboard before OnClear runs, because the owner then stores the
        // empty picture and redraws the box, which replaces FImage.
        QApplication::clipboard()->setImage(FImage);
        if (OnClear)
            OnClear();
    });
    miCopy = command("miCopy", "Копировать", [this] {
        if (HasPicture())
            QApplication::clipboard()->setImage(FImage);
    });
    miPaste = command("miPaste", "Вставить", [this] {
        const QImage image = QApplication::clipboard()->image();
        // The clipboard gives a null image when it holds something else, such as text; nothing is
        // pasted then.
        if (!image.isNull() && OnPaste)
            OnPaste(image);
    });
    miDelete = command("miDelete", "Удалить", [this] {
        // Unlike cutting, deleting does not ask for a shown picture, so stored bytes that could
        // not be drawn can be cleared too.
        if (OnClear)
            OnClear();
    });
    miSave = command("miSave", "Сохранить...", [this] { SaveClick(); });
    miLoad = command("miLoad", "Загрузить...", [this] { LoadClick(); });
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmPicture->popup(mapToGlobal(at)); });
    ShowImage({});
}

void TPictureBox::ShowImage(const QImage &image)
{
    // FImage keeps the null image while the placeholder is merely drawn. Copying and saving take
    // FImage, so the placeholder cannot reach the clipboard or a file.
    FImage = image;
    setPixmap(QPixmap::fromImage(image.isNull() ? Placeholder() : image));
}

void TPictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    // A double click does the same as the load command and runs through RunCommand like the menu
    // entries.
    RunCommand([this] { LoadClick(); });
}

void TPictureBox::LoadClick()
{
    const QString path = PictureFile(this, QFileDialog::AcceptOpen);
    if (!path.isEmpty() && OnLoadFile)
        OnLoadFile(path);
}

void TPictureBox::SaveClick()
{
    if (!HasPicture())
        return;
    const QString path = PictureFile(this, QFileDialog::AcceptSave);
    // No format is given, so Qt picks it from the file name's suffix.
    if (!path.isEmpty())
        FImage.save(path);
}

THandleFrm::THandleFrm(THanDM &han, QWidget *parent) : QDialog(parent), FHan(han)
{
    setObjectName(QStringLiteral("HandleFrm"));
    setWindowTitle(QStringLiteral("Параметры ручки"));
    imPicture = new TPictureBox;
    cbType = new QComboBox;
    cbType->setObjectName(QStringLiteral("cbType"));
    cbDblSide = new QCheckBox(QStringLiteral("Двусторонняя"));
    cbDblSide->setObjectName(QStringLiteral("cbDblSide"));
    grHandles = RowGrid("grHandles", QAbstractItemView::SingleSelection);
    grHandProf = RowGrid("grHandProf", QAbstractItemView::SingleSelection);
    // This grid has no editable columns; type and sidedness are changed through the two controls
    // above it.
    auto *handles = new vh::ui::DataSetModel(&han.Handles, this);
    handles->setColumns({vh::ui::readOnlyColumn(QStringLiteral("ART"), QStringLiteral("Арт.")),
                         vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Описание"))});
    grHandles->setModel(handles);
    auto *profiles = new vh::ui::DataSetModel(&han.HandProf, this);
    const Value yes(QStringLiteral("Y")), no(QStringLiteral("N"));
    profiles->setColumns({vh::ui::readOnlyColumn(QStringLiteral("ART"), QStringLiteral("Арт.")),
                          vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Створочный профиль")),
                          vh::ui::readOnlyColumn(QStringLiteral("COLOR"), QStringLiteral("Цвет")),
                          CheckColumn("COMPAT", "Совместим.", yes, no), CheckColumn("DEF", "По умолч.", yes, no)});
    grHandProf->setModel(profiles);
    FollowFocusedRow(grHandProf, han.HandProf);

    auto *left = new QVBoxLayout;
    left->addWidget(imPicture);
    auto *type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("Тип")));
    type->addWidget(cbType);
    left->addLayout(type);
    left->addWidget(cbDblSide);
    left->addWidget(grHandles);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(grHandProf, 1);
    resize(820, 420);

    imPicture->OnLoadFile = [this](const QString &path) { LoadFile(path); };
    // A loaded file is stored byte for byte as it is, whereas a pasted image is encoded first.
    imPicture->OnPaste = [this](const QImage &image) { StoreBytes(BitmapBytes(image)); };
    imPicture->OnClear = [this] { StoreBytes({}); };
    // Writes one field of the current handle. The dataset is put into edit mode on the first
    // change and stays in it, so a later change of the other control joins the same edit, until
    // StoreHandle posts it.
    auto edit = [this](const char *field, const Value &value) {
        if (FLoading || !FHan.Handles.active() || FHan.Handles.isEmpty())
            return;
        EditIfBrowsing(FHan.Handles);
        FHan.Handles.fieldByName(QLatin1String(field)).setValue(value);
    };
    // Qt sends activated and clicked for the user's actions, not when ShowPicture sets the
    // controls from code.
    connect(cbType, &QComboBox::activated, this,
            [this, edit] { edit("TYP", Value::fromVariant(cbType->currentData())); });
    connect(cbDblSide, &QCheckBox::clicked, this, [edit](bool on) { edit("DBLSIDE", Value(on ? 1 : 0)); });
}

void THandleFrm::ShowPicture()
{
    vh::db::DataSet &row = FHan.Handles;
    // Filling the controls must not look like an edit; the lambda that writes the fields returns
    // while this flag is set.
    FLoading = true;
    cbType->clear();
    const int typ = FHan.HandleTypes.fieldByName(QStringLiteral("TYP")).index();
    const int descr = FHan.HandleTypes.fieldByName(QStringLiteral("DESCR")).index();
    // The type list is built anew on each call. TYP is trimmed here and in the search below, since
    // a code padded with blanks on one side only would not be found.
    for (int i = 0; i < FHan.HandleTypes.recordCount(); ++i)
        cbType->addItem(FHan.HandleTypes.valueAt(i, descr).asString(),
                        FHan.HandleTypes.valueAt(i, typ).asString().trimmed());
    const bool has = row.active() && !row.isEmpty();
    // Without a row, or with a type the list lacks, the index is -1 and the box shows no choice.
    // The fields are read only when there is a row.
    cbType->setCurrentIndex(has ? cbType->findData(row.fieldByName(QStringLiteral("TYP")).asString().trimmed()) : -1);
    cbDblSide->setChecked(has && row.fieldByName(QStringLiteral("DBLSIDE")).asInteger() == 1);
    FLoading = false;
    const QByteArray bytes = has ? row.fieldByName(QStringLiteral("PIC")).value().asBytes() : QByteArray();
    // A cleared picture is null in the database and arrives here as empty bytes, which bring the
    // placeholder.
    if (bytes.isEmpty()) {
        imPicture->ShowImage({});
        return;
    }
    const QImage image = vh::gdi::decodePicture(bytes);
    if (!image.isNull())
        imPicture->ShowImage(image);
}

void THandleFrm::StoreBytes(const QByteArray &bytes)
{
    // A failing write returns before the reopening below, so the box keeps the picture it showed.
    try {
        FHan.StorePicture(bytes);
    } catch (...) {
        // Undone in the database; the picture operations show nothing.
        return;
    }
    // The picture was written by a separate update that the open dataset knows nothing of, so the
    // row is read again before it is drawn.
    Reopen(FHan.Handles);
    ShowPicture();
}

void THandleFrm::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    StoreBytes(file.readAll());
}

void THandleFrm::done(int result)
{
    // QDialog ends in done for accept and reject alike, so a changed type or side is applied
    // either way. If storing throws, QDialog::done is not reached and the window stays open.
    FHan.StoreHandle();
    QDialog::done(result);
}

THandlePict::THandlePict(THanDM &han, QWidget *parent) : QDialog(parent), FHan(han)
{
    setObjectName(QStringLiteral("HandlePict"));
    setWindowTitle(QStringLiteral("Рисунок на чертеже"));
    imPicture = new TPictureBox;
    // The drawing picture is small, 32 by 96, and is shown pixel for pixel instead of stretched to
    // the box.
    imPicture->setScaledContents(false);
    (new QVBoxLayout(this))->addWidget(imPicture);
    imPicture->OnLoadFile = [this](const QString &path) { LoadFile(path); };
    imPicture->OnPaste = [this](const QImage &image) { LoadImage(image); };
    // Clearing stores empty bytes directly, as there is no image whose size and depth could be
    // checked.
    imPicture->OnClear = [this] {
        try {
            FHan.StoreDrawing({});
        } catch (...) {
            return;
        }
        Reopen(FHan.Handles);
        ShowPicture();
    };
}

void THandlePict::ShowPicture()
{
    const vh::db::DataSet &row = FHan.Handles;
    const QByteArray bytes =
        row.active() && !row.isEmpty() ? row.fieldByName(QStringLiteral("ICO")).value().asBytes() : QByteArray();
    // The bytes are read strictly as BMP because DrawingBitmap writes that format.
    imPicture->ShowImage(bytes.isEmpty() ? QImage() : QImage::fromData(bytes, "BMP"));
}

void THandlePict::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // At most 4 << 20 = 4194304 bytes are read. That is ample, since an acceptable picture has 32
    // / 8 * 96 = 384 bytes of pixels in one-bit form.
    LoadImage(vh::gdi::decodePicture(file.read(4 << 20)));
}

void THandlePict::LoadImage(const QImage &image)
{
    // Files and pasted images both come through here, so neither can bypass the check of size and
    // depth. On a problem the user gets the message and nothing is stored.
    const QString problem = DrawingPictureProblem(image);
    if (!problem.isEmpty()) {
        AppMessageBox(problem, vh::ui::MbOk);
        return;
    }
    try {
        // The image is encoded anew, so a file of another format also ends up as a bitmap in ICO.
        FHan.StoreDrawing(DrawingBitmap(image));
    } catch (...) {
        return;
    }
    Reopen(FHan.Handles);
    ShowPicture();
}

TNaklFrm::TNaklFrm(THanDM &han, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NaklFrm"));
    setWindowTitle(QStringLiteral("Дополнительные параметры накладки"));
    grColors = RowGrid("grColors", QAbstractItemView::SingleSelection);
    // The model works on the module's own NaklColors dataset, which applies each posted row
    // itself; submitting a tick is therefore enough to send it to the write transaction.
    auto *model = new vh::ui::DataSetModel(&han.NaklColors, this);
    model->setColumns({vh::ui::readOnlyColumn(QStringLiteral("COLOR"), QStringLiteral("Цвет")),
                       CheckColumn("COMPAT", "Совместим.", Value(QStringLiteral("Y")), Value(QStringLiteral("N")))});
    grColors->setModel(model);
    FollowFocusedRow(grColors, han.NaklColors);
    // A ticked box is stored at once.
    connect(model, &QAbstractItemModel::dataChanged, this, [model] { model->submit(); });
    (new QVBoxLayout(this))->addWidget(GridWithNavigator(this, grColors, han.NaklColors, false));
}
