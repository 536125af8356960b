/*
 * Lets the user pick up to four additional colours from lists read from the database once, in the
 * constructor. The public values go in through FormShow and come back through btOKClick, with 0
 * standing for no choice. Every box has a blank entry at index 0, on which Select, Chosen and the
 * key filter all rely. WotlMode decides whether the three boxes besides edUplt take part.
 */
#include "catalog/materials/ColorsDop.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "designer/data/DataSetSetup.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A list of choices after an empty entry for none: the key of each row and its text.
QComboBox *Choices(QWidget *parent, const char *name, vh::db::QueryDataSet &ds, const char *key, const char *text)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    // The blank entry has to come first and carries no key, so the rows begin at index 1.
    box->addItem(QString());
    ds.open();
    const int k = ds.fieldByName(QLatin1String(key)).index();
    const int t = ds.fieldByName(QLatin1String(text)).index();
    for (int row = 0; row < ds.recordCount(); ++row)
        box->addItem(ds.valueAt(row, t).asString(), ds.valueAt(row, k).toVariant());
    // The box now holds copies of the keys and texts, so the query need not stay open.
    ds.close();
    return box;
}

// findData gives -1 for a key that isn't listed; max turns that into 0, the blank entry, so a
// value whose row is gone shows as no choice.
void Select(QComboBox &box, const QVariant &key) { box.setCurrentIndex(std::max(0, box.findData(key))); }

bool Chosen(const QComboBox &box) { return box.currentIndex() > 0; }

} // namespace

TfmColorsDop::TfmColorsDop(TDM &dm, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmColorsDop"));
    setWindowTitle(QStringLiteral("Дополнительные цвета"));
    const QString colors = QStringLiteral("select ID, DESCR from COLORS where SIDES = %1 order by DESCR, ID");
    SetUpQuery(UpltColors, dm.TrR, colors.arg(16));
    SetUpQuery(WotlColors, dm.TrR, colors.arg(14));
    SetUpQuery(ZaglColors, dm.TrR, colors.arg(15));
    // Here the key is the code in DESCR and not an ID, so edRal holds strings and is searched by
    // string.
    SetUpQuery(RalColors, dm.TrR,
               QStringLiteral("select DESCR, iif(NAME is not null, DESCR || ' (' || NAME || ')', DESCR) as FULL_NAME\n"
                              "from STANDART_COLORS where SYST = 'RAL' order by DESCR"));
    edUplt = Choices(this, "edUplt", UpltColors, "ID", "DESCR");
    edWotl = Choices(this, "edWotl", WotlColors, "ID", "DESCR");
    edRal = Choices(this, "edRal", RalColors, "DESCR", "FULL_NAME");
    edZagl = Choices(this, "edZagl", ZaglColors, "ID", "DESCR");
    // Sends the key presses of the boxes through eventFilter, which clears a box on Alt+Backspace.
    for (QComboBox *box : {edUplt, edWotl, edRal, edZagl})
        box->installEventFilter(this);
    edRal->setEnabled(false);
    connect(edWotl, &QComboBox::currentIndexChanged, this, &TfmColorsDop::edWotlPropertiesChange);

    lbWotl = new QLabel(QStringLiteral("Цвет водоотливного бортика"), this);
    lbRal = new QLabel(QStringLiteral("RAL"), this);
    lbRal->setEnabled(false);
    lbZagl = new QLabel(QStringLiteral("Цвет заглушек водоотливного бортика"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Цвет уплотнителя"), edUplt);
    form->addRow(lbWotl, edWotl);
    form->addRow(lbRal, edRal);
    form->addRow(lbZagl, edZagl);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btOK, &QPushButton::clicked, this, &TfmColorsDop::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TfmColorsDop::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmColorsDop::FormShow()
{
    Select(*edUplt, Uplt);
    if (WotlMode) {
        Select(*edWotl, Wotl);
        // WotlRal is a number while the keys are texts: 9016 is looked up as "9016" and matches
        // only an entry whose code is exactly that.
        Select(*edRal, QString::number(WotlRal));
        Select(*edZagl, WotlZagl);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{edWotl, lbWotl, edZagl, lbZagl})
        w->setEnabled(WotlMode);
    // Called directly because selecting the index a box already has emits no signal, and edRal
    // must follow WotlMode as well.
    edWotlPropertiesChange();
}

void TfmColorsDop::edWotlPropertiesChange()
{
    const bool ral = WotlMode && edWotl->currentText().trimmed().startsWith(QLatin1String("RAL"));
    edRal->setEnabled(ral);
    lbRal->setEnabled(ral);
}

// Starts from zero so that a box left blank yields 0. The texts are replaced only when something
// is chosen, so they mean something only beside a value that isn't 0.
void TfmColorsDop::btOKClick()
{
    Uplt = Wotl = WotlRal = WotlZagl = 0;
    if (Chosen(*edUplt)) {
        Uplt = edUplt->currentData().toInt();
        UpltText = edUplt->currentText();
    }
    if (WotlMode) {
        if (Chosen(*edWotl)) {
            Wotl = edWotl->currentData().toInt();
            WotlText = edWotl->currentText();
        }
        // The number is the code's leading digits: a code without any gives none.
        if (edRal->isEnabled() && Chosen(*edRal)) {
            WotlRal = static_cast<int32_t>(vh::text::leadingInt(edRal->currentData().toString()));
            // Replaces the name taken from edWotl: an entry shown as "9016 (X)" gives WotlRal 9016
            // and the text "9016 (X) RAL". Wotl keeps the ID of the chosen colour.
            WotlText = edRal->currentText() + QStringLiteral(" RAL");
        }
        if (Chosen(*edZagl)) {
            WotlZagl = edZagl->currentData().toInt();
            ZaglText = edZagl->currentText();
        }
    }
    // The enabled state stands for the rule in edWotlPropertiesChange, so the number is required
    // only when the chosen colour calls for one.
    if (edRal->isEnabled() && WotlRal == 0) {
        AppMessageBox(QStringLiteral("Не заполнены поля ввода."), vh::ui::MbIconError);
        return;
    }
    accept();
}

// Alt+Backspace returns a box to its blank entry and is consumed. Clearing edWotl this way also
// emits its change signal, which disables edRal. All other events go on to the base class.
bool TfmColorsDop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace && (key->modifiers() & Qt::AltModifier))
            if (auto *box = qobject_cast<QComboBox *>(watched)) {
                box->setCurrentIndex(0);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
