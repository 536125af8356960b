/*
 * Edits one glass unit record: SetDescr spreads it over the widgets, and btApplyClick gathers them
 * back into FDescr, which no other button changes. The drawing travels apart from the record as
 * DrawingName and DrawingData, which the buttons for adding, clearing and editing work on.
 * ShowDrawing is the common path for displaying it: it writes the bytes to a temporary file, shows
 * a picture or a document row, and either deletes the file or leaves it for the caller to use
 * through the returned path.
 */
#include "designer/ui/dialogs/glass/UnprojGlass.h"

#include "designer/ui/dialogs/PictCls.h"
#include "designer/ui/dialogs/ShowPict.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/util/FileUtils.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"
#include "platform/zip/EntryName.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace {

// The make-up a new unit starts from: 4-16-4.
TGlassDescr DefaultUnit()
{
    // The types are set for one entry more than the sizes: GlsSz[2] and FlrSz[1] stay as
    // TGlassDescr makes them.
    TGlassDescr glass;
    glass.GlsTp[0] = glass.GlsTp[1] = glass.GlsTp[2] = 1;
    glass.GlsSz[0] = glass.GlsSz[1] = 4;
    glass.FlrTp[0] = glass.FlrTp[1] = 1;
    glass.FlrSz[0] = 16;
    glass.PckTp = 1;
    return glass;
}

} // namespace

TfmUnprojGlass::TfmUnprojGlass(const TGlassFrmLinks &links, QWidget *parent)
    : QDialog(parent), OpenInDesktop([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("fmUnprojGlass"));
    setWindowTitle(QStringLiteral("Непроектируемый стеклопакет"));
    IGls = new TGlassFrm(links, this);
    IGls->setObjectName(QStringLiteral("IGls"));
    const auto edit = [this](const char *name) {
        auto *line = new QLineEdit(QStringLiteral("0"), this);
        line->setObjectName(QLatin1String(name));
        line->setAlignment(Qt::AlignRight);
        return line;
    };
    eHeight = edit("eHeight");
    eWidth = edit("eWidth");
    eSquare = edit("eSquare");
    rgForm = new QGroupBox(QStringLiteral("Форма"), this);
    rgForm->setObjectName(QStringLiteral("rgForm"));
    Forms = new QButtonGroup(this);
    auto *forms = new QGridLayout(rgForm);
    const char *const shapes[] = {"Прямоугольный", "Косоугольный", "Арочный", "Треугольный"};
    // The index is both the button's id and the number kept in the record's Form, so reordering
    // the captions would change the meaning of existing records. The ids fill two columns: 2 lands
    // in row 1, column 0.
    for (int i = 0; i < 4; ++i) {
        auto *shape = new QRadioButton(QString::fromUtf8(shapes[i]), rgForm);
        Forms->addButton(shape, i);
        forms->addWidget(shape, i / 2, i % 2);
    }
    iPic = new QLabel(QStringLiteral("Чертеж"), this);
    iPic->setObjectName(QStringLiteral("iPic"));
    iPic->setScaledContents(true);
    iPic->setMinimumSize(200, 150);
    DocumentView = new QWidget(this);
    DocumentName = new QLabel(DocumentView);
    btOpenDocument = new QPushButton(QStringLiteral("Открыть"), DocumentView);
    auto *document = new QHBoxLayout(DocumentView);
    document->addWidget(DocumentName, 1);
    document->addWidget(btOpenDocument);
    connect(btOpenDocument, &QPushButton::clicked, this, [this] {
        // The file is kept, since the program that opens it may read it after this handler has
        // returned. OpenInDesktop is looked up at the click, so a function assigned after
        // construction is the one used.
        if (const QString path = ShowDrawing(false); !path.isEmpty())
            OpenInDesktop(QUrl::fromLocalFile(path));
    });
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btAdd = button("btAdd", QStringLiteral("Добавить"));
    btClear = button("btClear", QStringLiteral("Очистить"));
    btEdit = button("btEdit", QStringLiteral("Редактировать"));
    btApply = button("btApply", QStringLiteral("Применить"));
    btApply->setDefault(true);
    btCancel = button("btCancel", QStringLiteral("Отмена"));
    connect(btAdd, &QPushButton::clicked, this, [this] { btAddClick(); });
    connect(btClear, &QPushButton::clicked, this, [this] { btClearClick(); });
    connect(btEdit, &QPushButton::clicked, this, [this] { btEditClick(); });
    connect(btApply, &QPushButton::clicked, this, [this] { btApplyClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *sizes = new QGridLayout;
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"H,мм =", eHeight}, {"W,мм =", eWidth}, {"S,кв.м =", eSquare}};
    for (int i = 0; i < 3; ++i) {
        sizes->addWidget(new QLabel(QString::fromUtf8(rows[i].first), this), i, 0);
        sizes->addWidget(rows[i].second, i, 1);
    }
    auto *drawingButtons = new QHBoxLayout;
    for (QPushButton *b : {btAdd, btClear, btEdit})
        drawingButtons->addWidget(b);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(btApply);
    closing->addWidget(btCancel);
    auto *grid = new QGridLayout(this);
    grid->addWidget(IGls, 0, 0, 1, 2);
    grid->addLayout(sizes, 1, 0);
    grid->addWidget(rgForm, 1, 1);
    grid->addWidget(iPic, 2, 0, 1, 2);
    grid->addWidget(DocumentView, 3, 0, 1, 2);
    grid->addLayout(drawingButtons, 4, 0, 1, 2);
    grid->addLayout(closing, 5, 0, 1, 2);

    IGls->CheckBeads = false;
    IGls->ShowSupplier(DefaultUnit());
    ShowEmptyContext();
    // Reads the make-up back from the frame, so GetDescr has a unit to return even when SetDescr
    // was never called. It must follow the two calls that fill the frame.
    IGls->GetGlassDescr(FDescr.Glass);
    Forms->button(0)->setChecked(true);
    iPic->hide();
    DocumentView->hide();
}

void TfmUnprojGlass::ShowEmptyContext() { IGls->SetGlassDescr(0, 0, 0, 1, QString(), 0, TWoodColors()); }

void TfmUnprojGlass::SetDescr(const TUnprojGlassDescr &descr)
{
    // The whole record is copied first, so a field that btApplyClick does not write comes back to
    // the caller unchanged.
    FDescr = descr;
    IGls->ShowSupplier(descr.Glass);
    ShowEmptyContext();
    eSquare->setText(vh::text::floatToStr(descr.Square));
    eHeight->setText(QString::number(descr.Height));
    eWidth->setText(QString::number(descr.Width));
    DrawingName = descr.Drawing.FileName;
    // A form number without a button gives null here and leaves the checked shape as it was.
    if (QAbstractButton *shape = Forms->button(descr.Form))
        shape->setChecked(true);
    DrawingData = descr.Drawing.Data;
    // Comes last because ShowDrawing works from DrawingName and DrawingData, which must both
    // belong to the new record by now.
    ShowDrawing(true);
}

QString TfmUnprojGlass::ShowDrawing(bool deleteAfter)
{
    // Both views are hidden before anything can fail, so each early return leaves no earlier
    // drawing on screen.
    iPic->hide();
    DocumentView->hide();
    if (DrawingData.isEmpty())
        return QString();
    // The stored name comes from outside: only its plain file name is ever written.
    const std::optional<QString> name = vh::zip::safeFileName(DrawingName);
    const QString path = name ? WriteTempFile(*name, DrawingData) : QString();
    // A refused name also ends up as an empty path, so past this point name holds a value and may
    // be dereferenced.
    if (path.isEmpty())
        return QString();
    if (IsPictureFile(*name)) {
        const TPictCls picture(path);
        const QRect view = picture.GetViewRect();
        // A painter cannot work on an image without area, so an empty view such as 0 x 40 is
        // replaced by a single white pixel.
        QImage shown(view.size().isEmpty() ? QSize(1, 1) : view.size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        picture.Draw(painter, view);
        // Drawing has to be finished before the image is turned into a pixmap.
        painter.end();
        iPic->setPixmap(QPixmap::fromImage(shown));
        iPic->show();
    } else {
        DocumentName->setText(*name);
        DocumentView->show();
    }
    // The label now has its own pixels and the picture object is out of scope, so the file is no
    // longer needed. The path returned after a removal names a file that is gone; callers passing
    // true ignore it.
    if (deleteAfter)
        QFile::remove(path);
    return path;
}

void TfmUnprojGlass::btAddClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (!QFileInfo(path).isFile())
        return;
    const QString name = QFileInfo(path).fileName();
    // A picture goes through a second dialog, which supplies both the bytes and the name to keep.
    // Cancelling there, as in the file dialog, leaves the current drawing untouched.
    if (IsPictureFile(name)) {
        TfmShowPict pictures(path, this);
        if (vh::ui::showModal(&pictures) != vh::ui::mrOk)
            return;
        DrawingData = pictures.ResultData;
        DrawingName = pictures.ResultName;
    } else {
        // A file that cannot be read gives empty data, which ShowDrawing treats as no drawing.
        DrawingData = ReadWholeFile(path).value_or(QByteArray());
        DrawingName = name;
    }
    ShowDrawing(true);
}

void TfmUnprojGlass::btClearClick()
{
    // Empty data is the mark for "no drawing" that ShowDrawing tests.
    DrawingData.clear();
    iPic->hide();
    DocumentView->hide();
}

void TfmUnprojGlass::btEditClick()
{
    // The temporary file must outlive this call: the outside program edits it, and its content is
    // read back below.
    const QString path = ShowDrawing(false);
    if (!path.isEmpty())
        OpenInDesktop(QUrl::fromLocalFile(path));
    ShowMsg(QStringLiteral("Нажмите OK по завершении редактирования файла"), vh::ui::MbOk);
    if (path.isEmpty())
        return;
    // Read only after the message has asked for OK at the end of editing. The bytes are replaced
    // while the name stays, so the final ShowDrawing writes the edited content under the same
    // name.
    DrawingData = ReadWholeFile(path).value_or(QByteArray());
    QFile::remove(path);
    ShowDrawing(true);
}

void TfmUnprojGlass::btApplyClick()
{
    long double square = 0;
    // Checked before the first write to FDescr, so a refusal leaves the record whole and the
    // dialog open with the area edit focused.
    if (!vh::text::tryStrToFloat(eSquare->text(), square)) {
        ShowMsg(QStringLiteral("Площадь должна быть числом"), vh::ui::MbOk | vh::ui::MbIconError);
        eSquare->setFocus();
        return;
    }
    // Height and width have no refusal of their own: whatever leadingInt makes of the text is
    // narrowed to 32 bits and taken.
    FDescr.Height = static_cast<int32_t>(vh::text::leadingInt(eHeight->text()));
    FDescr.Width = static_cast<int32_t>(vh::text::leadingInt(eWidth->text()));
    FDescr.Square = double(square);
    IGls->GetGlassDescr(FDescr.Glass);
    // Starts from a fresh item, so nothing of the previous drawing's record remains beside the new
    // name and data.
    FDescr.Drawing = TUnprojFileItem();
    FDescr.Drawing.FileName = DrawingName;
    FDescr.Drawing.Data = DrawingData;
    // checkedId is -1 when no shape is checked; that is stored as 0, the first shape.
    FDescr.Form = std::max(Forms->checkedId(), 0);
    done(vh::ui::mrOk);
}
