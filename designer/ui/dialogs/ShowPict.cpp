/*
 * Shows a picture file page by page, lets the user drag a frame over it and encodes the framed
 * part, or the whole page, as the result. LoadPicture opens the file and builds the page menu, and
 * ShowPage renders the chosen page into BackBuffer. ShowSelection then puts a copy with the frame
 * on the label. Mouse events on the label reach the selection methods through eventFilter, in
 * image pixels. btApplyClick turns the selection into ResultData and ResultName before closing
 * with mrOk.
 */
#include "designer/ui/dialogs/ShowPict.h"

#include "designer/util/FileUtils.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace {

// This table, Extensions and the items of cbFrmtLst share one index and must keep the same order:
// index 1 is JPEG, image/jpeg and .jpeg.
const char *const MimeTypes[] = {"image/bmp", "image/jpeg"};
const char *const Extensions[] = {".bmp", ".jpeg"};
// Pixels scrolled for one mouse move, and the width of the edge strip that starts the scrolling.
constexpr int AutoScrollStep = 10;
constexpr int AutoScrollMargin = 5;

// Pairs of label and mask divided by bars; FileDialogFilters turns them into the list that
// setNameFilters takes.
const QString OpenFilter = QStringLiteral(
    "Все (*.png;*.jpg;*.jpeg;*.bmp;*.tif;*tiff;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.gif|Portable Network "
    "Graphics (*.png)|*.png|JPEG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Tiff (*.tiff)|*.tiff|Tiff "
    "(*.tif)|*.tif|GIF (*.gif)|*.gif");

} // namespace

TfmShowPict::TfmShowPict(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmShowPict"));
    setWindowTitle(QStringLiteral("Добавление чертежа"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    Image1 = new QLabel(ScrollBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // With tracking on, moves arrive with no button held too, so MoveSelection has to test
    // FDragging.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    // The scroll area does not resize its widget by default, so the label keeps the page size that
    // ShowPage gives it.
    ScrollBox1->setWidget(Image1);
    Label1 = new QLabel(QStringLiteral("Страницы:"), this);
    btPages = new QToolButton(this);
    btPages->setObjectName(QStringLiteral("btPages"));
    btPages->setText(QStringLiteral("1"));
    pmPages = new QMenu(btPages);
    connect(btPages, &QToolButton::clicked, this, [this] { pmPages->popup(btPages->mapToGlobal(QPoint(0, 0))); });
    Label1->hide();
    btPages->hide();
    btOpen = new QPushButton(QStringLiteral("Открыть"), this);
    btOpen->setObjectName(QStringLiteral("btOpen"));
    connect(btOpen, &QPushButton::clicked, this, [this] { btOpenClick(); });
    eFileName = new QLineEdit(this);
    eFileName->setObjectName(QStringLiteral("eFileName"));
    cbFrmtLst = new QComboBox(this);
    cbFrmtLst->setObjectName(QStringLiteral("cbFrmtLst"));
    cbFrmtLst->addItems({QStringLiteral("BMP"), QStringLiteral("JPEG")});
    cbFrmtLst->setCurrentIndex(1);
    btApply = new QPushButton(QStringLiteral("Применить"), this);
    btApply->setObjectName(QStringLiteral("btApply"));
    btApply->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btApply, &QPushButton::clicked, this, [this] { btApplyClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(btPages);
    bottom->addWidget(btOpen);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Сохранить как  Имя"), this));
    bottom->addWidget(eFileName);
    bottom->addWidget(new QLabel(QStringLiteral("Тип"), this));
    bottom->addWidget(cbFrmtLst);
    bottom->addWidget(btApply);
    bottom->addWidget(btCancel);
    auto *layout = new QGridLayout(this);
    layout->addWidget(ScrollBox1, 0, 0);
    layout->addLayout(bottom, 1, 0);
    resize(800, 600);

    // An empty path opens the dialog without a picture. If loading fails, Picture is null and
    // ShowPage returns at once.
    if (!path.isEmpty()) {
        LoadPicture(path);
        ShowPage();
    }
    OfferName(QFileInfo(path).fileName());
}

// Offers the name without its extension, because btApplyClick adds the one of the chosen format:
// plan.v2.png is offered as plan.v2 and saved as plan.v2.jpeg. A name without a suffix is kept
// whole.
void TfmShowPict::OfferName(const QString &fileName)
{
    QString name = fileName;
    const QString suffix = QFileInfo(fileName).suffix();
    if (!suffix.isEmpty()) {
        const QString extension = QLatin1Char('.') + suffix;
        name.remove(name.indexOf(extension), extension.size());
    }
    eFileName->setText(name);
}

TfmShowPict::~TfmShowPict() = default;

// Drops the old picture and its page menu before trying the new file, so a failed load leaves no
// picture rather than the previous one.
void TfmShowPict::LoadPicture(const QString &path)
{
    btPages->setText(QStringLiteral("1"));
    Picture.reset();
    pmPages->clear();
    auto picture = std::make_unique<TPictCls>(path);
    // A page count of zero is how a file that could not be opened shows itself.
    if (picture->GetPageCount() == 0) {
        ShowMsg(QStringLiteral("Не удалось открыть файл %1").arg(QFileInfo(path).fileName()),
                vh::ui::MbOk | vh::ui::MbIconError);
        BackBuffer = QImage();
        Image1->clear();
        Label1->hide();
        btPages->hide();
        return;
    }
    Picture = std::move(picture);
    // Pages count from 0 inside and from 1 in the menu. The page number is captured by value,
    // since the loop variable is gone when the action fires.
    for (int page = 0; page < Picture->GetPageCount(); ++page)
        connect(pmPages->addAction(QString::number(page + 1)), &QAction::triggered, this,
                [this, page] { SelectPage(page); });
    const bool pages = Picture->GetPageCount() > 1;
    Label1->setVisible(pages);
    btPages->setVisible(pages);
}

void TfmShowPict::SelectPage(int page)
{
    if (!Picture)
        return;
    Picture->SelectPage(page);
    ShowPage();
    btPages->setText(QString::number(page + 1));
}

void TfmShowPict::ShowPage()
{
    if (!Picture)
        return;
    const QRect view = Picture->GetViewRect();
    // A new QImage has undefined pixels, so it is filled with white before the page is drawn over
    // it.
    BackBuffer = QImage(view.size(), QImage::Format_RGB32);
    BackBuffer.fill(Qt::white);
    QPainter painter(&BackBuffer);
    Picture->Draw(painter, view);
    // Painting has to end before ShowSelection copies the image.
    painter.end();
    // The old frame was in the pixels of the previous page. Two equal points make an empty area,
    // which means no selection.
    SelectionStart = SelectionEnd = QPoint();
    ShowSelection();
    Image1->resize(view.size());
}

void TfmShowPict::ShowSelection()
{
    // The frame is painted over a copy: the page itself is never drawn again while dragging.
    QImage shown = BackBuffer;
    if (const QRect area = SelectedArea(); !area.isEmpty()) {
        QPainter painter(&shown);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // A one-pixel outline covers one pixel more than the rectangle's size, so the size is cut
        // by one. An area from 10 with width 20 is drawn with width 19 and covers pixels 10 to 29.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    Image1->setPixmap(QPixmap::fromImage(shown));
}

void TfmShowPict::btOpenClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgPict"));
    dialog.setNameFilters(FileDialogFilters(OpenFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    LoadPicture(dialog.selectedFiles().first());
    ShowPage();
}

// Orders the corners, so the drag may go in any direction: from (50, 40) to (20, 70) gives the
// corner (20, 40) and a size of 30 by 30. A click, or a drag straight along one axis, gives an
// empty area.
QRect TfmShowPict::SelectedArea() const
{
    return QRect(
        QPoint(std::min(SelectionStart.x(), SelectionEnd.x()), std::min(SelectionStart.y(), SelectionEnd.y())),
        QSize(std::abs(SelectionEnd.x() - SelectionStart.x()), std::abs(SelectionEnd.y() - SelectionStart.y())));
}

void TfmShowPict::StartSelection(QPoint at)
{
    FDragging = true;
    SelectionStart = SelectionEnd = at;
    ShowSelection();
}

void TfmShowPict::MoveSelection(QPoint at)
{
    if (!FDragging)
        return;
    // The point is in image pixels, so it stays valid after the image has been scrolled under the
    // pointer.
    ScrollNearEdge(at);
    SelectionEnd = at;
    ShowSelection();
}

// The two corners are kept, so the frame stays visible and btApplyClick can use it.
void TfmShowPict::EndSelection() { FDragging = false; }

void TfmShowPict::ScrollNearEdge(QPoint at)
{
    // The pointer within the visible part of the scroll box.
    const QPoint visible = Image1->mapTo(ScrollBox1->viewport(), at);
    const QSize box = ScrollBox1->viewport()->size();
    QScrollBar *vertical = ScrollBox1->verticalScrollBar();
    QScrollBar *horizontal = ScrollBox1->horizontalScrollBar();
    // In a view 400 pixels high, y 3 scrolls up by 10 and y 397 scrolls down by 10. A pointer
    // dragged outside the view counts as well, and setValue stops at the ends of the range.
    // Scrolling happens per mouse move, so a pointer held still does not scroll.
    if (visible.y() < AutoScrollMargin)
        vertical->setValue(vertical->value() - AutoScrollStep);
    else if (visible.y() > box.height() - AutoScrollMargin)
        vertical->setValue(vertical->value() + AutoScrollStep);
    if (visible.x() < AutoScrollMargin)
        horizontal->setValue(horizontal->value() - AutoScrollStep);
    else if (visible.x() > box.width() - AutoScrollMargin)
        horizontal->setValue(horizontal->value() + AutoScrollStep);
}

void TfmShowPict::btApplyClick()
{
    // Without a picture the dialog closes with mrOk and leaves ResultData and ResultName as they
    // were.
    if (Picture) {
        if (eFileName->text().isEmpty()) {
            ShowMsg(QStringLiteral("Укажите имя файла"), vh::ui::MbOk);
            eFileName->setFocus();
            return;
        }
        // An empty selection stands for the whole page, so a frame is optional.
        QRect area = SelectedArea();
        if (area.isEmpty())
            area = QRect(QPoint(0, 0), BackBuffer.size());
        // A box with no selection reports -1, which would index before the tables; it is raised to
        // 0, BMP.
        const int format = std::max(cbFrmtLst->currentIndex(), 0);
        // The far edges are computed as start plus size because QRect::right() and bottom() lie
        // one less: left 20 with width 30 gives 50 here, but right() gives 49.
        const std::optional<QByteArray> bytes =
            Picture->SaveArea(area.left(), area.top(), area.left() + area.width(), area.top() + area.height(),
                              QLatin1String(MimeTypes[format]));
        // The user's picture is never dropped unseen.
        if (!bytes) {
            ShowMsg(QStringLiteral("Не удалось сохранить чертеж."), vh::ui::MbOk | vh::ui::MbIconError);
            return;
        }
        // Both results are written after encoding has succeeded; on an error the dialog stays open
        // and they keep their earlier values.
        ResultData = *bytes;
        ResultName = eFileName->text() + QLatin1String(Extensions[format]);
    }
    done(vh::ui::mrOk);
}

// Handled mouse events return true and stop here, so the label does not process them. The button
// is not examined, so each one can start a frame. Other events go on to the base class.
bool TfmShowPict::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            StartSelection(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseMove:
            MoveSelection(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            EndSelection();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
