/*
 * Asks how extension bars are to be placed: by piece height and count, or by a total height
 * measured in one of two ways. The checked mode decides which group of fields is enabled, and
 * ShowPieceFields switches between the groups. SetFromBar decides whether the frame-size mode is
 * offered, using the wood data of the bar or of its outermost frame. The dialog changes no bar
 * itself: the caller reads the mode and values after OK. Enter is handled in eventFilter, which
 * leads through the piece fields to OK.
 */
#include "designer/ui/dialogs/SetDbrFrm.h"

#include "designer/model/WoodLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WoodBar.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace {

constexpr int MaxPieces = 30;

// Digits with at most one decimal separator of the process's number rules.
QValidator *NumberValidator(QObject *parent)
{
    // The separator is escaped because a bare point in the pattern would match any character. With
    // a comma, "12,5", "12," and ",5" pass, and so does an empty text; a minus sign does not.
    const QString separator = QRegularExpression::escape(QString(vh::text::decimalSeparator()));
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*(%1\\d*)?").arg(separator)), parent);
}

// The default milling of extension bars in the profile system; none when the system has none.
std::optional<int32_t> ExtensionMillingOf(TWoodLookup &wood, int32_t profSys)
{
    double depth = 0, glassDepth = 0, transDepth = 0, impostDepth = 0;
    int32_t frezId = 0, needsExt = 0, vodBort = 0;
    // The lookup fills a whole set of outputs, of which only the milling id is used here.
    if (!wood.GetFrezForOper(WoodOper::ExtensionMilling, profSys, depth, frezId, needsExt, glassDepth, transDepth,
                             impostDepth, vodBort))
        return std::nullopt;
    return frezId;
}

} // namespace

TSetDbrFrm::TSetDbrFrm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SetDbrFrm"));
    setWindowTitle(QStringLiteral("Установка доборника"));
    const auto named = [](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    E_IsDbr = new QRadioButton(QStringLiteral("один доборник"), this);
    E_IsDbrProsvet = new QRadioButton(QStringLiteral("по высоте внутри просвета"), this);
    E_IsDbrFrame = new QRadioButton(QStringLiteral("по высоте от габаритного размера рамы"), this);
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *mode : {E_IsDbr, E_IsDbrProsvet, E_IsDbrFrame})
        modes->addButton(mode);
    named(E_IsDbr, "E_IsDbr");
    named(E_IsDbrProsvet, "E_IsDbrProsvet");
    named(E_IsDbrFrame, "E_IsDbrFrame");
    E_IsDbr->setChecked(true);

    Label1 = new QLabel(QStringLiteral("Размер доборника"), this);
    E_DbrH = new QLineEdit(this);
    named(E_DbrH, "E_DbrH");
    E_DbrH->setValidator(NumberValidator(E_DbrH));
    Label3 = new QLabel(QStringLiteral("мм"), this);
    Label2 = new QLabel(QStringLiteral("Количество"), this);
    E_NumDbr = new QSpinBox(this);
    named(E_NumDbr, "E_NumDbr");
    // The spin box keeps the count within 1 to 30, so it needs no check of its own after OK.
    E_NumDbr->setRange(1, MaxPieces);
    E_NumDbr->setValue(1);
    Label5 = new QLabel(QStringLiteral("Высота"), this);
    E_DbrsH = new QLineEdit(this);
    named(E_DbrsH, "E_DbrsH");
    E_DbrsH->setValidator(NumberValidator(E_DbrsH));
    Label4 = new QLabel(QStringLiteral("мм"), this);
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    named(cxButton1, "cxButton1");
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    named(cxButton2, "cxButton2");
    // Enter is the edits' own key here: none of the buttons takes it.
    for (QPushButton *button : {cxButton1, cxButton2})
        button->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(E_IsDbr, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(E_DbrH, 1, 1);
    grid->addWidget(Label3, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(E_NumDbr, 2, 1);
    grid->addWidget(E_IsDbrProsvet, 3, 0, 1, 3);
    grid->addWidget(E_IsDbrFrame, 4, 0, 1, 3);
    grid->addWidget(Label5, 5, 0);
    grid->addWidget(E_DbrsH, 5, 1);
    grid->addWidget(Label4, 5, 2);
    grid->addWidget(cxButton1, 6, 1);
    grid->addWidget(cxButton2, 6, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The clicked signal comes from a user's click, not from setChecked, so checking a mode in
    // code leaves the fields as they are until the matching handler or ShowPieceFields is called.
    connect(E_IsDbr, &QRadioButton::clicked, this, &TSetDbrFrm::E_IsDbrClick);
    connect(E_IsDbrProsvet, &QRadioButton::clicked, this, &TSetDbrFrm::E_IsDbrProsvetClick);
    connect(E_IsDbrFrame, &QRadioButton::clicked, this, &TSetDbrFrm::E_IsDbrFrameClick);
    // Closes without reading the fields; a text that is no number shows up only when the caller
    // asks for a height.
    connect(cxButton1, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    for (QWidget *edit :
         {static_cast<QWidget *>(E_DbrH), static_cast<QWidget *>(E_NumDbr), static_cast<QWidget *>(E_DbrsH)})
        edit->installEventFilter(this);
    // The initial mode was checked without a click, so the fields are matched to it here.
    ShowPieceFields(true);
}

void TSetDbrFrm::SetFromBar(TImpost *bar, bool side1)
{
    const auto frameMode = [bar, side1]() -> bool {
        // An ordinary impost is refused, while one that is itself an extension bar passes. A
        // missing bar or owner also closes the mode, and the owner is needed below to find the
        // root frame.
        if (!bar || (bar->Kind == TBarKind::Impost && !bar->ExtensionBar) || !bar->Owner)
            return false;
        const auto *wooden = dynamic_cast<const TWImpost *>(bar);
        TMainFrame *root = GetRootFrame(bar->Owner);
        // The bar's own lookup has priority; the root frame's serves when the bar has none.
        TWoodLookup *wood = bar->WoodDM ? bar->WoodDM : root->WoodDM;
        if (!wooden || !wood)
            return false;
        const std::optional<int32_t> milling = ExtensionMillingOf(*wood, root->ProfSysId);
        // The argument is inverted: side1 true passes false, which selects side 1. The mode opens
        // only if the system has a default extension milling and this side carries the same id.
        return milling && *milling == wooden->MillingOfSide(!side1).Id;
    };
    // Only the availability changes; the checked mode stays as it was.
    E_IsDbrFrame->setEnabled(frameMode());
}

// An empty field passes the validator but makes this throw, so IsHeightSet is the test to make
// first.
double TSetDbrFrm::GetHeight() const { return static_cast<double>(vh::text::strToFloat(E_DbrH->text())); }

double TSetDbrFrm::GetTotalHeight() const { return static_cast<double>(vh::text::strToFloat(E_DbrsH->text())); }

bool TSetDbrFrm::IsHeightSet() const
{
    long double height = 0;
    // Does not throw: an empty text and "0" both give false, "70" gives true.
    return vh::text::tryStrToFloat(E_DbrH->text(), height) && height != 0;
}

void TSetDbrFrm::E_IsDbrClick()
{
    if (!E_IsDbr->isChecked())
        return;
    // The fields are enabled before the focus moves, since a disabled widget cannot take it. The
    // other two mode handlers keep the same order.
    ShowPieceFields(true);
    E_DbrH->setFocus();
}

void TSetDbrFrm::E_IsDbrProsvetClick()
{
    if (!E_IsDbrProsvet->isChecked())
        return;
    ShowPieceFields(false);
    E_DbrsH->setFocus();
}

void TSetDbrFrm::E_IsDbrFrameClick()
{
    if (!E_IsDbrFrame->isChecked())
        return;
    ShowPieceFields(false);
    E_DbrsH->setFocus();
}

void TSetDbrFrm::ShowPieceFields(bool pieces)
{
    // The two groups are always switched to opposite states, so exactly one of them accepts input.
    for (QWidget *widget :
         {static_cast<QWidget *>(E_DbrH), static_cast<QWidget *>(E_NumDbr), static_cast<QWidget *>(Label1),
          static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label3)})
        widget->setEnabled(pieces);
    for (QWidget *widget :
         {static_cast<QWidget *>(E_DbrsH), static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label5)})
        widget->setEnabled(!pieces);
}

bool TSetDbrFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the piece height moves on to the count; in the count or the total height it
            // presses OK.
            if (watched == E_DbrH)
                E_NumDbr->setFocus();
            else
                cxButton1->click();
            // The key is consumed here, so neither the field nor the dialog handles Enter a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
