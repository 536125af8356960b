/*
 * Runs the dialog that edits one day-closing parameter, in a form without workshops and a form for
 * one workshop. The base class builds every control once. Setup keeps the given record, lets
 * Prepare pick the ordinary or the full mode, fills the controls and ends with ShowFlags. OK
 * reaches the derived btOkClick, which copies the given record, overwrites what the mode and the
 * flags permit, stores it in Result and closes with Accepted only if something changed. Adding
 * must be set before Setup, because Prepare reads it to choose the mode.
 */
#include "catalog/business/DayParam.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/DialogParts.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The validator is a child of the edit and is destroyed with it. It restrains typing only: a
// half-finished entry, such as an empty box, can still be read by the code.
QLineEdit *MaskedEdit(QWidget *parent, const char *pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
    return edit;
}

// The callback takes no row argument: it reads the data set's current row, so it is called only
// inside the loop that moves through the rows.
void FillLookup(QComboBox &box, vh::db::DataSet &ds, const std::function<QString()> &text)
{
    // A data set that is already open is reused as it stands, so the box shows the rows of its
    // last opening.
    if (!ds.active())
        ds.open();
    box.clear();
    for (ds.first(); !ds.eof(); ds.next())
        box.addItem(text(), ds.fieldByName(QStringLiteral("ID")).asInteger());
    // Adding the first item to an empty combo box selects it, so the selection is cleared again;
    // otherwise an untouched box would count as a choice.
    box.setCurrentIndex(-1);
}

// An id of 0 means no choice. An id missing from the list also ends with no selection, because
// findData returns -1.
void Choose(QComboBox &box, int32_t id) { box.setCurrentIndex(id ? box.findData(id) : -1); }

// The choices and settings both records have, into the dialog.
template <class Rec>
void ShowShared(TDayParamDialog &d, const Rec &rec)
{
    Choose(*d.cbParam, rec.PAR_ID);
    d.cbMaterial->setCurrentIndex(MaterialCodeToIndex(rec.MATERIAL));
    d.chAutoClose->setChecked(rec.AUTO_CLOSE);
    d.edMaxValue->setText(QString::number(rec.MAX_VALUE));
    d.chHndlClose->setChecked(rec.HNDL_CLOSE);
    d.chInterfaceShow->setChecked(rec.INTERFACE_SHOW);
}

// The same out of the dialog into the result: in a full edit all of them with their flags, in an
// ordinary edit the settings that the given record's flags permit.
template <class Rec>
void TakeShared(const TDayParamDialog &d, const Rec &given, bool full, int32_t param, Rec &r)
{
    // Outside a full edit the parameter, the material and the flags stay as they were copied from
    // the given record.
    if (full) {
        r.PAR_ID = param;
        r.MATERIAL = MaterialIndexToCode(d.cbMaterial->currentIndex());
        r.ENABLE_AUTO_CLOSE = d.enAutoClose->isChecked();
        r.ENABLE_HNDL_CLOSE = d.enHndlClose->isChecked();
        r.ENABLE_INTERFACE_SHOW = d.enInterfaceShow->isChecked();
    }
    // One flag governs both fields. In an ordinary edit with ENABLE_AUTO_CLOSE off and
    // ENABLE_HNDL_CLOSE on, AUTO_CLOSE and MAX_VALUE keep their old values and HNDL_CLOSE is read
    // from its box. In a full edit the values are read even where the flag's box is unchecked.
    if (full || given.ENABLE_AUTO_CLOSE) {
        r.AUTO_CLOSE = d.chAutoClose->isChecked();
        r.MAX_VALUE = static_cast<int32_t>(vh::text::leadingInt(d.edMaxValue->text()));
    }
    if (full || given.ENABLE_HNDL_CLOSE)
        r.HNDL_CLOSE = d.chHndlClose->isChecked();
    if (full || given.ENABLE_INTERFACE_SHOW)
        r.INTERFACE_SHOW = d.chInterfaceShow->isChecked();
}

} // namespace

// All controls exist in both forms, so the shared methods can address them without null checks;
// the workshop argument decides which ones are filled and laid out.
TDayParamDialog::TDayParamDialog(TDM &dm, bool workshop, QWidget *parent) : QDialog(parent), FWorkshop(workshop)
{
    setWindowTitle(QStringLiteral("Редактирование параметра"));
    cbParam = new QComboBox(this);
    cbParam->setObjectName(QStringLiteral("cbParam"));
    vh::db::DataSet &params = dm.qrDayParams;
    FillLookup(*cbParam, params, [&params] {
        return params.fieldByName(QStringLiteral("PARAM_DESCR")).asString() + QStringLiteral(" (") +
               params.fieldByName(QStringLiteral("GRP_DESCR")).asString() + QStringLiteral(")");
    });
    cbMaterial = new QComboBox(this);
    // The order of the items matters: MaterialCodeToIndex and MaterialIndexToCode translate
    // between a position in this list and the stored code.
    cbMaterial->addItems(
        {QStringLiteral("Нет"), QStringLiteral("ПВХ"), QStringLiteral("Дерево"), QStringLiteral("Алюминий")});
    cbWShop = new QComboBox(this);
    if (workshop) {
        vh::db::DataSet &shops = dm.qrWShops;
        FillLookup(*cbWShop, shops, [&shops] { return shops.fieldByName(QStringLiteral("DESCR")).asString(); });
    }
    lbParam = new QLabel(this);
    lbMaterial = new QLabel(this);
    lbWShop = new QLabel(this);
    chAutoClose = new QCheckBox(QStringLiteral("Автозакрытие дня при достижении максимального значения"), this);
    edMaxValue = MaskedEdit(this, "\\d+");
    chHndlClose = new QCheckBox(QStringLiteral("Ручное закрытие дня"), this);
    chInterfaceShow = new QCheckBox(QStringLiteral("Отображать параметр в программе закрытия дней"), this);
    chInsertParam = new QCheckBox(QStringLiteral("Запрашивать значения параметра при создании заказа"), this);
    edAverage = MaskedEdit(this, "\\d+(.|,)\\d+");
    chByWShop = new QCheckBox(QStringLiteral("Настраивать параметр по цехам"), this);
    enAutoClose = new QCheckBox(this);
    enHndlClose = new QCheckBox(this);
    enInterfaceShow = new QCheckBox(this);
    enInsertParam = new QCheckBox(this);
    enAverage = new QCheckBox(this);
    enByWShop = new QCheckBox(this);

    auto *grid = new QGridLayout;
    int row = 0;
    // The text and the box share one grid cell; Prepare makes at most one of them visible.
    auto choice = [&](const char *caption, QLabel *text, QComboBox *box) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(text, row, 1);
        grid->addWidget(box, row++, 1);
    };
    choice("Параметр", lbParam, cbParam);
    choice("Материал", lbMaterial, cbMaterial);
    if (workshop)
        choice("Цех", lbWShop, cbWShop);
    grid->addWidget(new QLabel(QStringLiteral("Разрешить настройку"), this), row++, 2);
    // Without a caption the control spans columns 0 and 1; with one, the caption takes column 0
    // and the control column 1. Column 2 is kept for the box that permits the setting.
    auto setting = [&](QWidget *control, QCheckBox *enable, const char *caption = nullptr) {
        if (caption)
            grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(control, row, caption ? 1 : 0, 1, caption ? 1 : 2);
        if (enable)
            grid->addWidget(enable, row, 2);
        ++row;
    };
    setting(chAutoClose, enAutoClose);
    // This row has no permitting box of its own, since enAutoClose governs the maximum too.
    setting(edMaxValue, nullptr, "Максимальное значение параметра");
    setting(chHndlClose, enHndlClose);
    setting(chInterfaceShow, enInterfaceShow);
    if (workshop) {
        // These controls are children of the dialog but are in no layout here, so unless hidden
        // they would appear at its top left corner. The casts give the braced list a single
        // element type.
        for (QWidget *w : {static_cast<QWidget *>(chInsertParam), static_cast<QWidget *>(edAverage),
                           static_cast<QWidget *>(chByWShop), static_cast<QWidget *>(enInsertParam),
                           static_cast<QWidget *>(enAverage), static_cast<QWidget *>(enByWShop)})
            w->hide();
    } else {
        setting(chInsertParam, enInsertParam);
        setting(edAverage, enAverage, "Среднее значение параметра");
        setting(chByWShop, enByWShop);
    }
    QPushButton *ok = nullptr, *cancel = nullptr;
    QDialogButtonBox *buttons = OkCancelButtons(this, ok, cancel);
    // With a direct link to accept the dialog would close before the input is checked, so OK must
    // go through btOkClick alone. The call is virtual and happens at click time, when the derived
    // object is complete.
    disconnect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ok, &QPushButton::clicked, this, [this] { btOkClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    for (QCheckBox *enable : {enAutoClose, enHndlClose, enInterfaceShow, enInsertParam, enAverage, enByWShop})
        connect(enable, &QCheckBox::toggled, this, &TDayParamDialog::FollowFlags);
}

void TDayParamDialog::Prepare(const QString &param, const QString &material, const QString &wshop, bool full)
{
    // An add is always a full edit, whatever the caller passes.
    FFull = full || Adding;
    lbParam->setText(param);
    lbMaterial->setText(material);
    lbWShop->setText(wshop);
    // Texts and boxes are complementary: the ordinary edit shows the texts, the full edit the
    // boxes. The workshop pair stays hidden in the form without workshops.
    for (QLabel *text : {lbParam, lbMaterial, lbWShop})
        text->setVisible(!FFull && (text != lbWShop || FWorkshop));
    for (QComboBox *box : {cbParam, cbMaterial, cbWShop})
        box->setVisible(FFull && (box != cbWShop || FWorkshop));
    for (QCheckBox *enable : {enAutoClose, enHndlClose, enInterfaceShow})
        enable->setVisible(FFull);
    for (QCheckBox *enable : {enInsertParam, enAverage, enByWShop})
        enable->setVisible(FFull && !FWorkshop);
    // This comes last so that the size hint reflects the controls hidden above.
    if (!FFull)
        resize(354, sizeHint().height());
}

void TDayParamDialog::ShowFlags(bool autoClose, bool hndlClose, bool interfaceShow, bool insertParam, bool average,
                                bool byWShop)
{
    enAutoClose->setChecked(autoClose);
    enHndlClose->setChecked(hndlClose);
    enInterfaceShow->setChecked(interfaceShow);
    enInsertParam->setChecked(insertParam);
    enAverage->setChecked(average);
    enByWShop->setChecked(byWShop);
    // A check box emits toggled only when its state changes. If all six flags are off in a fresh
    // dialog, no signal comes and the settings would stay enabled, hence the direct call.
    FollowFlags();
}

// Works in the ordinary edit as well, where the permitting boxes are hidden but still hold the
// record's flags.
void TDayParamDialog::FollowFlags()
{
    chAutoClose->setEnabled(enAutoClose->isChecked());
    edMaxValue->setEnabled(enAutoClose->isChecked());
    chHndlClose->setEnabled(enHndlClose->isChecked());
    chInterfaceShow->setEnabled(enInterfaceShow->isChecked());
    chInsertParam->setEnabled(enInsertParam->isChecked());
    edAverage->setEnabled(enAverage->isChecked());
    chByWShop->setEnabled(enByWShop->isChecked());
}

// Returns 0 for no selection, the same convention that Choose uses.
int32_t TDayParamDialog::ChosenParam() const
{
    return cbParam->currentIndex() < 0 ? 0 : cbParam->currentData().toInt();
}

int32_t TDayParamDialog::ChosenWShop() const
{
    return cbWShop->currentIndex() < 0 ? 0 : cbWShop->currentData().toInt();
}

bool TDayParamDialog::ChoicesComplete() const
{
    // Only an add demands the choices; a change of an existing record passes without a look at the
    // boxes.
    if (!Adding)
        return true;
    if (ChosenParam() == 0) {
        AppMessageBox(QStringLiteral("Не выбран параметр закрытия."), vh::ui::MbIconError);
        return false;
    }
    if (FWorkshop && ChosenWShop() == 0) {
        AppMessageBox(QStringLiteral("Не выбран цех."), vh::ui::MbIconError);
        return false;
    }
    return true;
}

TfmDayParam::TfmDayParam(TDM &dm, QWidget *parent) : TDayParamDialog(dm, false, parent)
{
    setObjectName(QStringLiteral("fmDayParam"));
}

void TfmDayParam::Setup(const QString &param, const QString &material, const TDayParamRec &rec, bool full)
{
    // Kept unchanged until OK, as the base of the result and as the record it is compared with.
    FGiven = rec;
    Prepare(param, material, QString(), full);
    ShowShared(*this, rec);
    chInsertParam->setChecked(rec.INSERT_PARAM);
    edAverage->setText(FloatToLocalText2(rec.AVERAGE_VALUE));
    chByWShop->setChecked(rec.BY_WSHOP);
    ShowFlags(rec.ENABLE_AUTO_CLOSE, rec.ENABLE_HNDL_CLOSE, rec.ENABLE_INTERFACE_SHOW, rec.ENABLE_INSERT_PARAM,
              rec.ENABLE_AVERAGE, rec.ENABLE_BY_WSHOP);
}

void TfmDayParam::btOkClick()
{
    // Returning here leaves the dialog open for the user to complete the choice.
    if (Full() && !ChoicesComplete())
        return;
    // Starting from the given record keeps every field that the mode or the flags do not let
    // through.
    TDayParamRec r = FGiven;
    const bool full = Full();
    TakeShared(*this, FGiven, full, ChosenParam(), r);
    if (full) {
        r.ENABLE_INSERT_PARAM = enInsertParam->isChecked();
        r.ENABLE_AVERAGE = enAverage->isChecked();
        r.ENABLE_BY_WSHOP = enByWShop->isChecked();
    }
    if (full || FGiven.ENABLE_INSERT_PARAM)
        r.INSERT_PARAM = chInsertParam->isChecked();
    if (full || FGiven.ENABLE_AVERAGE)
        r.AVERAGE_VALUE = LocalTextToFloat(edAverage->text());
    if (full || FGiven.ENABLE_BY_WSHOP)
        r.BY_WSHOP = chByWShop->isChecked();
    Result = r;
    // The comparison covers all fields. A MAX_VALUE changed from 10 to 12 closes with Accepted;
    // retyping 10 closes with Rejected, so a caller has nothing to write.
    done(r == FGiven ? QDialog::Rejected : QDialog::Accepted);
}

TfmDayParamW::TfmDayParamW(TDM &dm, QWidget *parent) : TDayParamDialog(dm, true, parent)
{
    setObjectName(QStringLiteral("fmDayParamW"));
}

void TfmDayParamW::Setup(const QString &param, const QString &material, const QString &wshop, const TDayParamWRec &rec,
                         bool full)
{
    FGiven = rec;
    Prepare(param, material, wshop, full);
    ShowShared(*this, rec);
    Choose(*cbWShop, rec.WSHOP_ID);
    // The workshop record has no such last three flags; their controls are hidden in this form.
    ShowFlags(rec.ENABLE_AUTO_CLOSE, rec.ENABLE_HNDL_CLOSE, rec.ENABLE_INTERFACE_SHOW, false, false, false);
}

void TfmDayParamW::btOkClick()
{
    if (Full() && !ChoicesComplete())
        return;
    TDayParamWRec r = FGiven;
    TakeShared(*this, FGiven, Full(), ChosenParam(), r);
    // The workshop is part of the choice, so an ordinary edit keeps the one given.
    if (Full())
        r.WSHOP_ID = ChosenWShop();
    Result = r;
    done(r == FGiven ? QDialog::Rejected : QDialog::Accepted);
}
