/*
 * Builds a dialog from a shape's description and carries texts between its controls and a
 * ShapeSizes. The constructor lays out edits, buttons and extras and files the input controls by
 * name in three maps, which sizes() later reads. OK passes a copy of those values to the shape's
 * check, writes the completed texts back and then either shows the refusal or closes. The
 * description is held by reference and the host by pointer, so both must outlive the form.
 */
#include "libs/shapes/TGmtFrm.h"

#include "libs/shapes/ShapePictures.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

using namespace vh::shapes;

namespace {

// Results handed to done(). Closing by the title bar gives QDialog's own 0, so it can be told from
// the cancel button's 2.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, QPoint place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(QRect(place, QSize(75, 25)));
    // A push button inside a QDialog starts out as auto-default, and Enter could then click it;
    // both flags have to be cleared.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TGmtFrm::TGmtFrm(const ShapeDescr &shape, const TGmtHost *host, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_shape(shape), m_host(host)
{
    setObjectName(QStringLiteral("GmtFrm"));
    setWindowTitle(shape.caption);
    setFixedSize(shape.clientSize);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, BUTTON_PICTURE_WIDTH, BUTTON_PICTURE_HEIGHT);
    Image1->setPixmap(QPixmap::fromImage(buttonPicture(shape)));
    Image1->hide();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Made before the edits, because Qt stacks later siblings on top: created after them, the
    // drawing would cover them.
    Image2->setGeometry(0, 0, DrawingSize, DrawingSize);
    Image2->setPixmap(QPixmap::fromImage(shapeDrawing(shape)));

    QWidget *previous = nullptr;
    // Links each widget to the one before it, so the tab order is the order of the calls: fields,
    // OK, cancel, then the extras that are not labels.
    auto chain = [&previous](QWidget *next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (const QString &field : shape.fields) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(field);
        // A place given in the description wins; otherwise editPlace supplies it.
        edit->setGeometry(shape.fieldPlaces.value(field, editPlace(shape, field)));
        if (shape.bottomAlignedFields.contains(field))
            edit->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        edit->installEventFilter(this);
        m_edits.insert(field, edit);
        chain(edit);
    }
    cxButton1 = makeButton(this, "cxButton1", QStringLiteral("OK"), QPoint(112, shape.buttonTop));
    cxButton2 = makeButton(this, "cxButton2", QStringLiteral("Отмена"), QPoint(200, shape.buttonTop));
    connect(cxButton1, &QPushButton::clicked, this, &TGmtFrm::cxButton1Click);
    // Cancel closes at once, without running the check or touching the fields.
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    chain(cxButton1);
    chain(cxButton2);
    for (const ExtraControl &extra : shape.extras) {
        addExtra(extra);
        // The widget is found by the object name addExtra has just set, so the names of a form's
        // controls must be unique.
        if (QWidget *made = findChild<QWidget *>(extra.name); made && extra.kind != ControlKind::Label)
            chain(made);
    }

    // A given position is used as it stands. Otherwise the form is centred on the primary screen's
    // free area by subtracting half its size, (137, 149) for a 276 by 300 form.
    if (shape.position)
        move(*shape.position);
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // With no fields and no firstFocus the name is empty, the lookup gives null and the focus is
    // left alone.
    const QString first = shape.firstFocus.isEmpty() ? shape.fields.value(0) : shape.firstFocus;
    if (QLineEdit *edit = m_edits.value(first))
        edit->setFocus();
}

// Makes one extra control and files it by kind. Labels go into no map, so they never reach
// sizes().
void TGmtFrm::addExtra(const ExtraControl &extra)
{
    QWidget *made = nullptr;
    switch (extra.kind) {
    case ControlKind::CheckBox: {
        auto *box = new QCheckBox(extra.text, this);
        // clicked comes from the user or click(), not from setChecked(), so ticking a box in code
        // does not run the enabling rules. The name is captured by copy to outlast extra.
        connect(box, &QCheckBox::clicked, this, [this, name = extra.name] { CheckBoxClick(name); });
        m_checks.insert(extra.name, box);
        made = box;
        break;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(extra.text, this);
        // A label of more than one line wraps; a one-line caption keeps its line.
        label->setWordWrap(extra.size.height() > 2 * label->fontMetrics().height());
        made = label;
        break;
    }
    case ControlKind::SpinBox: {
        auto *spin = new QSpinBox(this);
        // The range goes first, since setValue clamps to the range in force. A text that is no
        // number counts as 0 and is clamped too.
        spin->setRange(extra.minimum, extra.maximum);
        spin->setValue(extra.text.toInt());
        m_spins.insert(extra.name, spin);
        made = spin;
        break;
    }
    case ControlKind::SizeEdit:
    case ControlKind::PlainEdit: {
        auto *edit = new QLineEdit(extra.text, this);
        // Without the filter, Enter in a plain edit does not move the focus.
        if (extra.kind == ControlKind::SizeEdit)
            edit->installEventFilter(this);
        m_edits.insert(extra.name, edit);
        made = edit;
        break;
    }
    }
    made->setObjectName(extra.name);
    QSize size = extra.size;
    // Captions keep their whole text in whatever font the system gives.
    const auto *label = qobject_cast<QLabel *>(made);
    if ((label && !label->wordWrap()) || extra.kind == ControlKind::CheckBox)
        size.setWidth(std::max(size.width(), made->sizeHint().width()));
    made->setGeometry(QRect(extra.place, size));
    made->setEnabled(extra.enabled);
}

// Disabled controls are read as well; it is for the shape's check and points to decide which
// values count.
ShapeSizes TGmtFrm::sizes() const
{
    ShapeSizes result;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        result.setText(it.key(), it.value()->text());
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        result.setChecked(it.key(), it.value()->isChecked());
    for (auto it = m_spins.cbegin(); it != m_spins.cend(); ++it)
        result.setText(it.key(), QString::number(it.value()->value()));
    return result;
}

// Writes the edits alone; ticks and spin boxes keep their state.
void TGmtFrm::setSizes(const ShapeSizes &sizes)
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        it.value()->setText(sizes.text(it.key()));
}

std::vector<ShapeEntry> TGmtFrm::ComputePoints() const
{
    return m_shape.points(sizes());
}

void TGmtFrm::cxButton1Click()
{
    ShapeSizes values = sizes();
    // The check may fill in empty sizes in values, even when it refuses. An empty optional means
    // the sizes pass.
    const std::optional<QString> refusal = m_shape.check(values);
    // Values worked out before a refusal stay in their fields.
    setSizes(values);
    if (refusal) {
        refuse(*refusal);
        return;
    }
    done(mrOk);
}

void TGmtFrm::refuse(const QString &text)
{
    if (!m_host || !m_host->messageBox)
        return;
    // Kept in a named variable so that its bytes live through the call. The host must copy the
    // texts if it needs them afterwards.
    const QByteArray caption = m_shape.refusalCaption.toUtf8();
    m_host->messageBox(m_host->context, text.toUtf8().constData(),
                       m_shape.refusalCaption.isEmpty() ? nullptr : caption.constData(), 0);
}

bool TGmtFrm::H2KeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: focusNextChild(); return true;
    default: return false;
    }
}

// The box has already toggled when this runs, so sizes() holds its new state. Controls the rules
// do not mention stay as they are.
void TGmtFrm::CheckBoxClick(const QString &box)
{
    if (!m_shape.clicked)
        return;
    for (const auto &[control, enabled] : m_shape.clicked(box, sizes()))
        if (auto *widget = findChild<QWidget *>(control))
            widget->setEnabled(enabled);
}

bool TGmtFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the edit; false lets the edit handle it as usual.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched))
        return H2KeyDown(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void TGmtFrm::keyPressEvent(QKeyEvent *event)
{
    // Without a default or cancel button, Enter and Escape mean nothing to the form itself.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    // Escape must not get here, because QDialog would reject the dialog on it.
    default: QDialog::keyPressEvent(event);
    }
}
