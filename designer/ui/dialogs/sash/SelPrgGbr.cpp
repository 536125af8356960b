/*
 * Shows a drawn threshold section beside its description and sizes, where only X and the placement
 * can be edited. The caller fills the dialog through the setters, runs it and reads the getters.
 * OK and Cancel merely close it and leave the edits as they are, so the dialog's result has to
 * decide whether the values are taken. Numbers live as text in between: the setters format them
 * and ValueOf parses them back.
 */
#include "designer/ui/dialogs/sash/SelPrgGbr.h"

#include "platform/text/Numbers.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A number edit: digits with "," or "." as the decimal separator.
QLineEdit *NumberEdit(QWidget *parent, bool enabled)
{
    auto *edit = new QLineEdit(parent);
    // The pattern admits "12,5", "12.5" and an empty edit, but no sign or exponent. It restrains
    // typing only; text written by the setters is not checked.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]*)?")), edit));
    edit->setEnabled(enabled);
    return edit;
}

double ValueOf(const QLineEdit *edit)
{
    long double value = 0;
    // Both separators are turned into the one the parser expects, so "12.5" and "12,5" give the
    // same number. Empty or unreadable text counts as 0, so a getter cannot tell it from an
    // entered zero.
    QString text = edit->text().trimmed();
    text.replace(QLatin1Char('.'), vh::text::decimalSeparator());
    text.replace(QLatin1Char(','), vh::text::decimalSeparator());
    return text.isEmpty() || !vh::text::tryStrToFloat(text, value) ? 0 : static_cast<double>(value);
}

void Dimension(QPainter &p, QPointF a, QPointF b, const QString &label, QPointF at)
{
    p.drawLine(a, b);
    p.drawText(at, label);
}

} // namespace

QPixmap ThresholdSectionPicture()
{
    QPixmap picture(240, 240);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The base, the threshold set into it and the leaf above with its gasket.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(20, 170, 200, 50));
    p.setBrush(QColor(160, 160, 160));
    // Painted after the base so that it covers it: the block spans 140 to 180 while the base
    // begins at 170, which leaves its lower 10 pixels sunk in.
    p.drawRect(QRectF(80, 140, 80, 40));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(95, 30, 50, 100));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(100, 130, 40, 4));
    // Sizes: X the gap under the leaf, Y the threshold's height, the overall size to the base.
    p.setPen(QPen(Qt::darkBlue, 1));
    // The marks repeat the coordinates of the shapes by hand and have to move with them. X spans
    // 130, where the leaf ends (30 + 100), to 140, the threshold's top; Y goes on from 140 to the
    // base at 170.
    Dimension(p, {170, 130}, {170, 140}, QStringLiteral("X"), {174, 139});
    Dimension(p, {60, 140}, {60, 170}, QStringLiteral("Y"), {46, 160});
    // Drawn with an empty label, as its letter is placed separately on the next line.
    Dimension(p, {200, 30}, {200, 170}, QString(), {});
    p.drawText(QPointF(204, 104), QStringLiteral("H"));
    return picture;
}

TSelPrgGbr::TSelPrgGbr(QWidget *owner) : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("SelPrgGbr"));
    setWindowTitle(QStringLiteral("Выбор размеров порога"));
    auto *root = new QHBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(240, 240);
    Image1->setPixmap(ThresholdSectionPicture());
    root->addWidget(Image1);

    auto *right = new QVBoxLayout;
    root->addLayout(right);
    auto *GroupBox1 = new QGroupBox(QStringLiteral("Описание"), this);
    auto *descr = new QFormLayout(GroupBox1);
    eDscr = new QLineEdit(GroupBox1);
    eArt = new QLineEdit(GroupBox1);
    ePrice = NumberEdit(GroupBox1, false);
    eDscr->setEnabled(false);
    eArt->setEnabled(false);
    descr->addRow(QStringLiteral("Описание"), eDscr);
    descr->addRow(QStringLiteral("Артикул"), eArt);
    descr->addRow(QStringLiteral("Цена"), ePrice);
    right->addWidget(GroupBox1);

    auto *GroupBox2 = new QGroupBox(QStringLiteral("Конструкция"), this);
    auto *sizes = new QFormLayout(GroupBox2);
    eX = NumberEdit(GroupBox2, true);
    eY = NumberEdit(GroupBox2, false);
    eZ = NumberEdit(GroupBox2, false);
    for (auto [name, edit] : {std::pair{"X = ", eX}, std::pair{"Y = ", eY}, std::pair{"Z = ", eZ}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(QStringLiteral("мм"), GroupBox2));
        sizes->addRow(QLatin1String(name), row);
    }
    rbInFrame = new QRadioButton(QStringLiteral("входит в раму"), GroupBox2);
    rbOutFrame = new QRadioButton(QStringLiteral("входит под раму"), GroupBox2);
    // The group makes the two buttons exclude each other on a click. They get no ids of their own,
    // because the placement is read from the buttons themselves.
    FPlacement = new QButtonGroup(GroupBox2);
    FPlacement->addButton(rbInFrame);
    FPlacement->addButton(rbOutFrame);
    sizes->addRow(rbInFrame);
    sizes->addRow(rbOutFrame);
    right->addWidget(GroupBox2);

    auto *buttons = new QHBoxLayout;
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton1->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    right->addLayout(buttons);
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelPrgGbr::SetValues(int32_t placement, double x, double y, double z)
{
    SetPlacement(placement);
    SetX(x);
    SetY(y);
    SetZ(z);
}

void TSelPrgGbr::SetPlacement(int32_t placement)
{
    // An exclusive group keeps its checked button; neither is checked only around it.
    FPlacement->setExclusive(false);
    // Placement is a pair of bits: 1 checks the first button, 2 the second, and 0 clears both,
    // which the exclusive group would not allow.
    rbInFrame->setChecked(placement & 1);
    rbOutFrame->setChecked(placement & 2);
    FPlacement->setExclusive(true);
}

int32_t TSelPrgGbr::GetPlacement() const
{
    // Rebuilds the same bits, so a value of 0, 1 or 2 given to SetPlacement comes back unchanged,
    // and 0 means that neither button has been chosen.
    return (rbInFrame->isChecked() ? 1 : 0) | (rbOutFrame->isChecked() ? 2 : 0);
}

void TSelPrgGbr::SetX(double value) { eX->setText(vh::text::floatToStr(value)); }
void TSelPrgGbr::SetY(double value) { eY->setText(vh::text::floatToStr(value)); }
void TSelPrgGbr::SetZ(double value) { eZ->setText(vh::text::floatToStr(value)); }
double TSelPrgGbr::GetX() const { return ValueOf(eX); }
double TSelPrgGbr::GetY() const { return ValueOf(eY); }
double TSelPrgGbr::GetZ() const { return ValueOf(eZ); }
// The price edit is disabled, so this returns what the program wrote there, or 0 while it is
// empty.
double TSelPrgGbr::GetPrice() const { return ValueOf(ePrice); }
QString TSelPrgGbr::GetDescr() const { return eDscr->text(); }
QString TSelPrgGbr::GetArticle() const { return eArt->text(); }
// X is parsed and formatted again instead of copying the edit's text, so an empty edit reads as
// zero: description "A" then gives "A x = 0".
QString TSelPrgGbr::GetText() const { return GetDescr() + QStringLiteral(" x = ") + vh::text::floatToStr(GetX()); }
