/*
 * Builds a dialog that pairs a picture list with nine text fields and shows the image of the
 * current list row. Id and image bytes travel inside the list items, so a row change is enough to
 * find and decode the picture. The fields share one event filter that turns Enter into a walk
 * through the formula, while Ctrl+Enter accepts from a field or from the dialog itself. The texts
 * are handed out as typed, with no parsing or range check here.
 */
#include "designer/ui/dialogs/VodImg.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QBuffer>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <iterator>

namespace {

// Each list item carries its own id and bytes under these roles, so neither depends on the row
// number.
constexpr int PictureIdRole = Qt::UserRole;
constexpr int PictureImageRole = Qt::UserRole + 1;

bool IsEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

} // namespace

TVodImg::TVodImg(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VodImg"));
    setWindowTitle(QStringLiteral("Параметры водоотлива"));
    cxImage1 = vh::ui::named(new QLabel(this), QStringLiteral("cxImage1"));
    cxImage1->setScaledContents(true);
    cxImage1->setMinimumSize(200, 200);
    picList = vh::ui::named(new QListWidget(this), QStringLiteral("picList"));
    // The list takes no keyboard focus, so a click on a picture leaves the cursor in the formula
    // field being edited.
    picList->setFocusPolicy(Qt::NoFocus);
    auto *grid = new QGridLayout(this);
    grid->addWidget(cxImage1, 0, 0, 6, 1);
    grid->addWidget(picList, 6, 0, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Формула водоотлива"), this), 0, 1, 1, 2);
    QWidget *previous = nullptr;
    // Every call links the new field behind the previous one in tab order, so the order of the
    // calls below is the tab order: segments, angles, then the buttons.
    const auto edit = [&](const QString &name, const QString &caption, int row) {
        auto *e = vh::ui::named(new QLineEdit(this), name);
        grid->addWidget(new QLabel(caption, this), row, 1);
        grid->addWidget(e, row, 2);
        e->installEventFilter(this);
        if (previous)
            setTabOrder(previous, e);
        previous = e;
        return e;
    };
    for (int i = 0; i < 5; ++i)
        edLine[i] = edit(QStringLiteral("edLine%1").arg(i + 1), QStringLiteral("Отрезок %1").arg(i + 1), 1 + i);
    for (int i = 0; i < 4; ++i)
        edAngle[i] = edit(QStringLiteral("edAngle%1").arg(i + 1), QStringLiteral("Угол %1").arg(i + 1), 6 + i);
    btOk = vh::ui::named(new QPushButton(QStringLiteral("Добавить"), this), QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = vh::ui::named(new QPushButton(QStringLiteral("Отмена"), this), QStringLiteral("btCancel"));
    grid->addWidget(btOk, 10, 1);
    grid->addWidget(btCancel, 10, 2);
    setTabOrder(previous, btOk);
    setTabOrder(btOk, btCancel);
    connect(btOk, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(picList, &QListWidget::currentRowChanged, this, [this] { picListClick(); });
}

void TVodImg::AddPicture(const QString &name, int32_t id, const QByteArray &image)
{
    auto *item = new QListWidgetItem(name, picList);
    item->setData(PictureIdRole, id);
    item->setData(PictureImageRole, image);
}

std::optional<int32_t> TVodImg::PictureId() const
{
    const QListWidgetItem *item = picList->currentItem();
    return item ? std::optional<int32_t>(item->data(PictureIdRole).toInt()) : std::nullopt;
}

QStringList TVodImg::Texts() const
{
    QStringList texts;
    for (const QLineEdit *e : edLine)
        texts << e->text();
    for (const QLineEdit *e : edAngle)
        texts << e->text();
    return texts;
}

void TVodImg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Every show event returns the choice to the first picture; the typed texts stay.
void TVodImg::FormShow()
{
    if (picList->count() > 0) {
        picList->setCurrentRow(0);
        // Called directly because setCurrentRow emits no currentRowChanged when row 0 is already
        // current.
        picListClick();
    }
}

void TVodImg::picListClick()
{
    const QListWidgetItem *item = picList->currentItem();
    ShowPicture(item ? item->data(PictureImageRole).toByteArray() : QByteArray());
}

void TVodImg::ShowPicture(const QByteArray &image)
{
    // Cleared before decoding, so a failed attempt cannot leave the previous picture beside a new
    // selection.
    cxImage1->clear();
    if (image.isEmpty())
        return;
    for (const char *format : {"jpeg", "bmp", "ico"}) {
        // A fresh buffer and reader for each format, so every attempt starts at the first byte.
        QBuffer buffer;
        buffer.setData(image);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setDecideFormatFromContent(false);
        const QImage decoded = reader.read();
        if (!decoded.isNull()) {
            cxImage1->setPixmap(QPixmap::fromImage(decoded));
            return;
        }
    }
}

bool TVodImg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tested before plain Enter, which would otherwise swallow the Ctrl combination and only
        // move the focus.
        if (IsEnter(key) && (key->modifiers() & Qt::ControlModifier)) {
            done(vh::ui::mrOk);
            return true;
        }
        if (IsEnter(key)) {
            // Enter walks the formula in tab order, from the last angle to OK.
            QWidget *const order[] = {edLine[0],  edLine[1],  edLine[2],  edLine[3],  edLine[4],
                                      edAngle[0], edAngle[1], edAngle[2], edAngle[3], btOk};
            for (int i = 0; i + 1 < int(std::size(order)); ++i)
                if (order[i] == watched)
                    order[i + 1]->setFocus(Qt::TabFocusReason);
            // The key is consumed; passed on, it would reach the dialog and press the default
            // button in the middle of the formula.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TVodImg::keyPressEvent(QKeyEvent *event)
{
    // Serves Ctrl+Enter when the focus is outside the filtered fields; QDialog presses its default
    // button only for Enter without Ctrl.
    if (IsEnter(event) && (event->modifiers() & Qt::ControlModifier)) {
        done(vh::ui::mrOk);
        return;
    }
    QDialog::keyPressEvent(event);
}
