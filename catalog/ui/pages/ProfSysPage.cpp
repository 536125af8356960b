/*
 * Edits two integer fields of the current ProfSys record: GLS_DELTA through a spin box and
 * CONSTR_PRM through two radio buttons with pictures. The constructor builds the widgets, Bind
 * connects them to the data module, and ShowSillConstruction loads the stored values with the
 * storing handlers silenced. A change by the user runs through RunCommand into a Store method,
 * which skips equal values and otherwise edits and posts the record. Posting does not commit: the
 * two tool bar commands commit or roll back the transaction TrW.
 */
#include "catalog/ui/pages/ProfSysPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Command.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>

namespace {

// A sill under the frame's bottom bar, or the frame's bottom bar standing on the sill.
QPixmap SillPicture(bool sillInFrame)
{
    QPixmap picture(64, 48);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    // The post covers x 6 to 18 and y 4 to 40, the sill x 6 to 58 and y 34 to 42, so they overlap
    // in the corner. One branch starts the sill at x 18, beside the full post; the other ends the
    // post at y 32, just above the full sill.
    const QRect post(6, 4, 12, 36), sill(6, 34, 52, 8);
    p.setBrush(QColor(230, 230, 230));
    if (sillInFrame) {
        p.drawRect(post);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(sill.adjusted(12, 0, 0, 0));
    } else {
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(sill);
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(post.adjusted(0, 0, 0, -8));
    }
    return picture;
}

// Gives 0 while the dataset is closed. For CONSTR_PRM that means no bit is set, and so neither
// button is ticked.
int SystemInt(const TDM &dm, const char *field)
{
    return dm.ProfSys.active() ? dm.ProfSys.fieldByName(QLatin1String(field)).asInteger() : 0;
}

} // namespace

TProfSysPage::TProfSysPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("ProfSysPage"));
    QWidget *page = Form.Page(QStringLiteral("tbProfSys"));
    tbPSBtns = new QToolBar(page);
    tbPSBtns->setObjectName(QStringLiteral("tbPSBtns"));
    tbPSBtns->addWidget(new QLabel(QStringLiteral("Дополнительные настройки системы профиля")));
    btPSCommit = new vh::ui::Command(QStringLiteral("Сохранить"), this);
    btPSCommit->setObjectName(QStringLiteral("btPSCommit"));
    btPSRollback = new vh::ui::Command(QStringLiteral("Откатить"), this);
    btPSRollback->setObjectName(QStringLiteral("btPSRollback"));
    tbPSBtns->addAction(btPSCommit);
    tbPSBtns->addAction(btPSRollback);

    auto *settings = new QGroupBox(page);
    auto *rows = new QFormLayout(settings);
    edGlsDelta = new QSpinBox(settings);
    edGlsDelta->setObjectName(QStringLiteral("edGlsDelta"));
    // A spin box clamps what it is given, so a stored allowance outside this range would be shown
    // as the nearest limit.
    edGlsDelta->setRange(-1000, 1000);
    rows->addRow(QStringLiteral("Припуск стеклопакета (выравнивающая прокладка)"), edGlsDelta);
    auto *sills = new QGroupBox(QStringLiteral("Конструкция порога"), settings);
    auto *sillRow = new QHBoxLayout(sills);
    cbPSPorog1 = new QRadioButton(QStringLiteral("Порог в раму"), sills);
    cbPSPorog1->setObjectName(QStringLiteral("cbPSPorog1"));
    cbPSPorog2 = new QRadioButton(QStringLiteral("Рама в порог"), sills);
    cbPSPorog2->setObjectName(QStringLiteral("cbPSPorog2"));
    imPSPorog1 = new QLabel(sills);
    imPSPorog1->setObjectName(QStringLiteral("imPSPorog1"));
    imPSPorog1->setPixmap(SillPicture(true));
    imPSPorog2 = new QLabel(sills);
    imPSPorog2->setObjectName(QStringLiteral("imPSPorog2"));
    imPSPorog2->setPixmap(SillPicture(false));
    // A QLabel has no clicked signal, so eventFilter watches both pictures for mouse releases.
    for (QLabel *picture : {imPSPorog1, imPSPorog2})
        picture->installEventFilter(this);
    sillRow->addWidget(imPSPorog1);
    sillRow->addWidget(cbPSPorog1);
    sillRow->addWidget(imPSPorog2);
    sillRow->addWidget(cbPSPorog2);
    sillRow->addStretch();
    rows->addRow(sills);

    page->layout()->addWidget(tbPSBtns);
    page->layout()->addWidget(settings);
}

// Meant to be called once: a second call would connect the spin box and the radio buttons again,
// and one change would then run its handler twice.
void TProfSysPage::Bind(TDM &dm)
{
    DM = &dm;
    btPSCommit->handle(this, [this] { RunCommand([this] { DM->TrW.commitIfActive(); }); });
    btPSRollback->handle(this, [this] { RunCommand([this] { DM->TrW.rollbackIfActive(); }); });
    // valueChanged fires for setValue as well as for the user's input, and FShowing tells the two
    // apart. By default it also fires while typing, so entering 12 can store 1 first and then 12.
    connect(edGlsDelta, &QSpinBox::valueChanged, this, [this](int value) {
        if (!FShowing)
            RunCommand([this, value] { StoreGlassDelta(value); });
    });
    AttachSillHandler();
    Form.PageFilled(QStringLiteral("tbProfSys"));
}

// Bind calls this first, and ShowSillConstruction calls it again after disconnecting, which keeps
// one handler on each button.
void TProfSysPage::AttachSillHandler()
{
    for (QRadioButton *button : {cbPSPorog1, cbPSPorog2})
        connect(button, &QRadioButton::clicked, this, [this] { RunCommand([this] { StoreSillConstruction(); }); });
}

void TProfSysPage::ShowSillConstruction()
{
    if (!DM)
        return;
    // The null slot removes every connection from this button's clicked signal to the page, so
    // nothing is stored while the buttons are being set.
    for (QRadioButton *button : {cbPSPorog1, cbPSPorog2})
        disconnect(button, &QRadioButton::clicked, this, nullptr);
    // An exclusive group refuses to untick its ticked button. Exclusivity is therefore switched
    // off until the new state is set; otherwise a system with no construction stored would still
    // show the previous one's choice.
    for (QRadioButton *button : {cbPSPorog1, cbPSPorog2}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
    }
    const int construction = SystemInt(*DM, "CONSTR_PRM");
    // The first bit wins when both are set: 1 and 3 tick the first button, 2 ticks the second, and
    // 0 leaves both unticked.
    if (construction & SillInFrame)
        cbPSPorog1->setChecked(true);
    else if (construction & FrameInSill)
        cbPSPorog2->setChecked(true);
    for (QRadioButton *button : {cbPSPorog1, cbPSPorog2})
        button->setAutoExclusive(true);
    // setValue emits valueChanged before it returns, so raising the flag around this one call is
    // enough to keep the loaded value from being stored again.
    FShowing = true;
    edGlsDelta->setValue(SystemInt(*DM, "GLS_DELTA"));
    FShowing = false;
    AttachSillHandler();
}

void TProfSysPage::StoreSillConstruction()
{
    if (!DM || !DM->ProfSys.active() || DM->ProfSys.isEmpty())
        return;
    const int wanted = cbPSPorog2->isChecked() ? FrameInSill : SillInFrame;
    vh::db::Field &field = DM->ProfSys.fieldByName(QStringLiteral("CONSTR_PRM"));
    // Clicking the button that is already ticked causes no edit and no post. A null field counts
    // as different, so the first choice is written.
    if (!field.isNull() && field.asInteger() == wanted)
        return;
    EditIfBrowsing(DM->ProfSys);
    field.setValue(vh::db::Value(wanted));
    DM->ProfSys.post();
}

void TProfSysPage::StoreGlassDelta(int value)
{
    // Without an open, non-empty dataset there is no record to write to, and an unchanged value
    // returns before the record enters edit mode.
    if (!DM || !DM->ProfSys.active() || DM->ProfSys.isEmpty() || SystemInt(*DM, "GLS_DELTA") == value)
        return;
    EditIfBrowsing(DM->ProfSys);
    DM->ProfSys.fieldByName(QStringLiteral("GLS_DELTA")).setValue(vh::db::Value(value));
    DM->ProfSys.post();
}

bool TProfSysPage::eventFilter(QObject *watched, QEvent *event)
{
    // click() emits clicked, so the picture takes the same path into StoreSillConstruction as the
    // button does. Returning true ends the handling of this release, while all other events
    // continue to the watched widget.
    if (event->type() == QEvent::MouseButtonRelease && (watched == imPSPorog1 || watched == imPSPorog2)) {
        // A click on a picture ticks its button as the user's own click would.
        (watched == imPSPorog1 ? cbPSPorog1 : cbPSPorog2)->click();
        return true;
    }
    return false;
}
