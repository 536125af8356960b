/*
 * Lets the user pick a ventilation valve for a bar by colour and profile and place it centred or
 * at an offset from either end. The choices cascade through signals: a colour fills the profile
 * list, and a profile reads the valve's length and sets the offset range. For editing, the caller
 * sets ProfileId before showing the form, and FormShow selects that valve again while keeping the
 * preset offset. OKButtonClick reads the final valve data and closes the form only if the length
 * is accepted; GetOffset then gives the position from that data.
 */
#include "designer/ui/dialogs/VKDlgForm.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int InfoBox = vh::ui::MbOk | vh::ui::MbIconInformation;
const QString CentreCaption = QStringLiteral("В центре");

} // namespace

TVKDlgForm::TVKDlgForm(TOVBase &base, TFurDM &fur, vh::db::Transaction &userTr, QWidget *owner, bool horizontal,
                       int32_t barProfId, int32_t available, bool onSash)
    : QDialog(owner), AvailableLength(available), FOnSash(onSash), FHorizontal(horizontal), FBarProfId(barProfId)
{
    setObjectName(QStringLiteral("VKDlgForm"));
    // SelectQuery fills the two lists, while SelectQuery2 reads single profile rows by id. Being
    // separate, a lookup never disturbs a list query.
    UseTransaction(SelectQuery, fur.OldCostTr);
    UseTransaction(SelectQuery2, userTr);

    ColorCBX = vh::ui::named(new QComboBox(this), QStringLiteral("ColorCBX"));
    ProfileCBX = vh::ui::named(new QComboBox(this), QStringLiteral("ProfileCBX"));
    LeftRG = vh::ui::named(new QGroupBox(QStringLiteral("Выравнивание"), this), QStringLiteral("LeftRG"));
    LeftItems = new QButtonGroup(LeftRG);
    auto *items = new QVBoxLayout(LeftRG);
    for (int i = 0; i < 3; ++i) {
        auto *item = new QRadioButton(LeftRG);
        item->setObjectName(QStringLiteral("LeftRG%1").arg(i));
        // The button ids are what Align reads: 0 centre, 1 from the start, 2 from the end.
        // SetAlign and FormShow cast the enum straight to an id, so its values must keep these
        // numbers.
        LeftItems->addButton(item, i);
        items->addWidget(item);
    }
    LeftSE = vh::ui::named(new QSpinBox(this), QStringLiteral("LeftSE"));
    LeftSE->setMinimum(1);
    // Centring is preselected below and takes no offset, so the field starts disabled.
    LeftSE->setEnabled(false);
    OKButton = vh::ui::named(new QPushButton(QStringLiteral("ОК"), this), QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = vh::ui::named(new QPushButton(QStringLiteral("Отмена"), this), QStringLiteral("CancelButton"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Цвет"), this), 0, 0);
    grid->addWidget(ColorCBX, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Элемент"), this), 1, 0);
    grid->addWidget(ProfileCBX, 1, 1, 1, 2);
    grid->addWidget(LeftRG, 2, 0, 1, 3);
    grid->addWidget(LeftSE, 3, 0, 1, 3);
    grid->addWidget(OKButton, 4, 1);
    grid->addWidget(CancelButton, 4, 2);

    // Enter in the form, in either list and in the offset confirms.
    for (QWidget *w :
         {static_cast<QWidget *>(ColorCBX), static_cast<QWidget *>(ProfileCBX), static_cast<QWidget *>(LeftSE)})
        w->installEventFilter(this);

    // 1. The clearance.
    VentDelta = VentValveDelta(base.GetParam(QStringLiteral("VENT_DELTA"), false));
    // 2. The items' captions by orientation.
    LeftItems->button(0)->setText(CentreCaption);
    // These captions have no range yet; ProfileCBXPropertiesChange rewrites them once a valve's
    // length is known.
    LeftItems->button(1)->setText(ItemCaption(TValveAlign::FromStart));
    LeftItems->button(2)->setText(ItemCaption(TValveAlign::FromEnd));
    LeftItems->button(0)->setChecked(true);
    // 3. The colours of the fitting valves.
    SelectQuery.setSql(FittingSql(false));
    // The colour query has no COLOR_ID parameter, so only the bar's profile is bound;
    // ColorCBXPropertiesChange binds both.
    SelectQuery.setParam(QStringLiteral("BAR_PROF_ID"), barProfId);
    FillCombo(ColorCBX, SelectQuery, ColorIds);
    // 4.
    ColorCBX->setCurrentIndex(-1);
    LeftRG->setTitle(onSash ? QStringLiteral("Выранивание относительно створки")
                            : QStringLiteral("Выранивание относительно рамы"));

    connect(ColorCBX, &QComboBox::currentIndexChanged, this, [this] { ColorCBXPropertiesChange(); });
    connect(ProfileCBX, &QComboBox::currentIndexChanged, this, [this] { ProfileCBXPropertiesChange(); });
    // idClicked comes from clicks, not from setChecked, so code that checks a button has to call
    // the handler itself, as SetAlign does.
    connect(LeftItems, &QButtonGroup::idClicked, this, [this] { cxRadioGroup1PropertiesChange(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    // The list stands at -1, so moving to 0 is a real change and starts the whole cascade:
    // profiles, length, offset range. This must stay after the connects. With no fitting colour
    // both lists remain empty and OK refuses.
    if (!ColorIds.isEmpty())
        ColorCBX->setCurrentIndex(0);
}

QString TVKDlgForm::ItemCaption(TValveAlign align) const
{
    if (align == TValveAlign::FromStart)
        return FHorizontal ? QStringLiteral("Отступить слева на") : QStringLiteral("Отступить сверху на");
    return FHorizontal ? QStringLiteral("Отступить справа на") : QStringLiteral("Отступить снизу на");
}

QString TVKDlgForm::FittingSql(bool profiles) const
{
    // Only the orientation and the frame or sash choose between fixed texts; every id is a
    // parameter. A missing VEVA_HORIZONTAL or VEVA_PLACE counts as 0.
    QString sql = profiles ? QStringLiteral("select distinct profile.id as ID, profile.descr as DESCR\n")
                           : QStringLiteral("select distinct colors.id as ID, colors.descr as DESCR\n");
    // The join on iron keeps only the valves linked to this bar's profile. The parameters are left
    // joined so that a valve without them still appears, and distinct folds colours shared by
    // several valves into one row.
    sql += QStringLiteral("from colors\n"
                          "join profile on colors.id = profile.color_id\n"
                          "left join prof_params p1 on p1.prof_id = profile.id and p1.par_name = 'VEVA_HORIZONTAL'\n"
                          "left join prof_params p2 on p2.prof_id = profile.id and p2.par_name = 'VEVA_PLACE'\n"
                          "join iron on iron.irn_id = profile.id and iron.prof_id = :BAR_PROF_ID\n"
                          "where profile.purp = 'VEVA'\n");
    // A valve without the parameter gives 0 and is therefore offered for vertical bars only.
    sql += FHorizontal ? QStringLiteral("and coalesce(p1.val_i, p1.val_f, 0) > 0\n")
                       : QStringLiteral("and coalesce(p1.val_i, p1.val_f, 0) = 0\n");
    // Place 0 fits both, 1 only the frame and 2 only the sash: a valve with 2 is listed when
    // FOnSash is set and left out otherwise.
    sql += FOnSash ? QStringLiteral("and coalesce(p2.val_i, p2.val_f, 0) in (0, 2)\n")
                   : QStringLiteral("and coalesce(p2.val_i, p2.val_f, 0) in (0, 1)\n");
    if (profiles)
        sql += QStringLiteral("and colors.id = :COLOR_ID\norder by 2");
    return sql;
}

// The caller sets the SQL and its parameters first. Row i of the list and ids[i] describe the same
// record, so both are cleared and filled together; sorting or inserting in the combo alone would
// make SelectedId return the wrong id.
void TVKDlgForm::FillCombo(QComboBox *combo, vh::db::QueryDataSet &query, QList<int32_t> &ids)
{
    // Qt selects the first item added to an empty combo box, which would run the change handler
    // before the ids are complete. The list is left at -1, so a later selection of row 0 does
    // signal.
    const QSignalBlocker quiet(combo);
    combo->clear();
    ids.clear();
    query.close();
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        ids.append(query.fieldByName(QStringLiteral("ID")).asInteger());
        combo->addItem(query.fieldByName(QStringLiteral("DESCR")).asString().trimmed());
    }
    query.close();
    combo->setCurrentIndex(-1);
}

int32_t TVKDlgForm::SelectedId(const QComboBox *combo, const QList<int32_t> &ids) const
{
    const int index = combo->currentIndex();
    return index >= 0 && index < ids.size() ? ids[index] : -1;
}

void TVKDlgForm::ColorCBXPropertiesChange()
{
    {
        // Emptied before the colour is checked, so with no colour chosen there is no old profile
        // left for OK to accept. The signals are blocked because clearing is not a choice.
        const QSignalBlocker quiet(ProfileCBX);
        ProfileCBX->clear();
        ProfileIds.clear();
    }
    const int32_t colorId = SelectedId(ColorCBX, ColorIds);
    if (colorId < 0)
        return;
    SelectQuery.setSql(FittingSql(true));
    SelectQuery.setParam(QStringLiteral("BAR_PROF_ID"), FBarProfId);
    SelectQuery.setParam(QStringLiteral("COLOR_ID"), colorId);
    FillCombo(ProfileCBX, SelectQuery, ProfileIds);
    // FillCombo left the index at -1, so this signals and ProfileCBXPropertiesChange sets the
    // offset range for the first valve.
    if (!ProfileIds.isEmpty())
        ProfileCBX->setCurrentIndex(0);
}

void TVKDlgForm::ProfileCBXPropertiesChange()
{
    const int32_t profileId = SelectedId(ProfileCBX, ProfileIds);
    if (profileId < 0)
        return;
    SelectQuery2.close();
    SelectQuery2.setSql(QStringLiteral("select zaglen from profile where id = :ID"));
    SelectQuery2.setParam(QStringLiteral("ID"), profileId);
    SelectQuery2.open();
    // A profile with no row counts as length 0, and the range is still computed.
    const int32_t length = SelectQuery2.isEmpty() ? 0 : SelectQuery2.fieldByName(QStringLiteral("ZAGLEN")).asInteger();
    SelectQuery2.close();

    const TValveOffsetRange range = ValveOffsetRange(length, VentDelta, AvailableLength);
    LeftSE->setRange(range.Min, range.Max);
    // Every change of profile puts the offset back to the minimum, which is why FormShow saves and
    // restores it.
    LeftSE->setValue(range.Min);
    const QString rangeText = QStringLiteral(" (диапазон ") + QString::number(range.Min) + QStringLiteral(" - ") +
                              QString::number(range.Max) + QStringLiteral(" мм)");
    // For a range of 50 to 300 on a horizontal bar this reads "Отступить слева на (диапазон 50 -
    // 300 мм)". The caption is built anew from ItemCaption, so ranges do not pile up.
    LeftItems->button(1)->setText(ItemCaption(TValveAlign::FromStart) + rangeText);
    LeftItems->button(2)->setText(ItemCaption(TValveAlign::FromEnd) + rangeText);
}

TValveAlign TVKDlgForm::Align() const
{
    const int id = LeftItems->checkedId();
    // Anything else, including -1 when no button is checked, counts as centred.
    return id == 1 ? TValveAlign::FromStart : id == 2 ? TValveAlign::FromEnd : TValveAlign::Centre;
}

void TVKDlgForm::SetAlign(TValveAlign align)
{
    LeftItems->button(static_cast<int>(align))->setChecked(true);
    // This resets the offset to its minimum, so a caller presetting both must set the alignment
    // first and the offset after it.
    cxRadioGroup1PropertiesChange();
}

void TVKDlgForm::cxRadioGroup1PropertiesChange()
{
    LeftSE->setEnabled(Align() != TValveAlign::Centre);
    LeftSE->setValue(LeftSE->minimum());
}

int32_t TVKDlgForm::GetOffset() const
{
    // Meant for use after OK, since FValveLength is read from the database only in OKButtonClick.
    return ValveStartOffset(Align(), LeftSE->value(), FValveLength, AvailableLength);
}

void TVKDlgForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TVKDlgForm::FormShow()
{
    // An id of -1 means a new valve, and the constructor's first colour and profile stay selected.
    if (ProfileId == -1) {
        setWindowTitle(QStringLiteral("Добавление вентиляционного клапана"));
    } else {
        setWindowTitle(QStringLiteral("Редактирование вентиляционного клапана"));
        // Choosing the colour and profile again would reset the offset the caller preset.
        const TValveAlign align = Align();
        const int offset = LeftSE->value();
        const bool offsetEnabled = LeftSE->isEnabled();
        SelectQuery2.close();
        SelectQuery2.setSql(QStringLiteral("select color_id from profile where id = :ID"));
        SelectQuery2.setParam(QStringLiteral("ID"), ProfileId);
        SelectQuery2.open();
        const int32_t colorId =
            SelectQuery2.isEmpty() ? -1 : SelectQuery2.fieldByName(QStringLiteral("COLOR_ID")).asInteger();
        SelectQuery2.close();
        if (const qsizetype colorIndex = ColorIds.indexOf(colorId); colorIndex >= 0) {
            // The colour must come first, because its handler loads the ProfileIds searched next.
            // If that colour is already current no signal comes, but its profiles are loaded
            // already.
            ColorCBX->setCurrentIndex(int(colorIndex));
            if (const qsizetype profileIndex = ProfileIds.indexOf(ProfileId); profileIndex >= 0)
                ProfileCBX->setCurrentIndex(int(profileIndex));
        }
        LeftItems->button(static_cast<int>(align))->setChecked(true);
        // The spin box holds the value within the range of the profile just selected, so this has
        // to follow the selection above.
        LeftSE->setValue(offset);
        LeftSE->setEnabled(offsetEnabled);
    }
    // Both branches set the title afresh, so showing the form again does not add a second suffix.
    // An available length of 1200 ends the title with "[1200]".
    setWindowTitle(windowTitle() + QStringLiteral(" [") + QString::number(AvailableLength) + QStringLiteral("]"));
}

void TVKDlgForm::OKButtonClick()
{
    if (ColorCBX->currentIndex() < 0) {
        ShowMsg(QStringLiteral("Необходимо выбрать цвет"), InfoBox);
        ColorCBX->setFocus();
        return;
    }
    const int32_t profileId = SelectedId(ProfileCBX, ProfileIds);
    if (profileId < 0) {
        ShowMsg(QStringLiteral("Необходимо выбрать элемент"), InfoBox);
        ProfileCBX->setFocus();
        return;
    }
    // Stored before the length check below, so the caller may use ProfileId and the valve's values
    // only when the dialog returned mrOk.
    ProfileId = profileId;
    SelectQuery2.close();
    SelectQuery2.setSql(QStringLiteral("select zaglen, gabar, cost_prod, cost_zkup from profile where id = :ID"));
    SelectQuery2.setParam(QStringLiteral("ID"), profileId);
    SelectQuery2.open();
    if (!SelectQuery2.isEmpty()) {
        FValveLength = SelectQuery2.fieldByName(QStringLiteral("ZAGLEN")).asFloat();
        // The width drops its fraction towards zero, so 49.9 becomes 49; the length and costs keep
        // theirs.
        FValveWidth = static_cast<int32_t>(std::trunc(SelectQuery2.fieldByName(QStringLiteral("GABAR")).asFloat()));
        FCostProd = SelectQuery2.fieldByName(QStringLiteral("COST_PROD")).asFloat();
        FCostZkup = SelectQuery2.fieldByName(QStringLiteral("COST_ZKUP")).asFloat();
    }
    SelectQuery2.close();
    // A refusal carries the text to show and leaves the form open for another valve; an empty
    // result lets it close.
    if (const std::optional<QString> refusal = ValveLengthRefusal(AvailableLength, VentDelta, FValveLength)) {
        ShowMsg(*refusal, InfoBox);
        return;
    }
    done(vh::ui::mrOk);
}

bool TVKDlgForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKButtonClick();
            // Consuming the key stops it from reaching the dialog, where Enter would press the
            // default OK button a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
