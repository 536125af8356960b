/*
 * Shows the glazing-bar selection of a layout in a tool window and passes the user's edits back.
 * The layout fills the controls through the setters; a list choice, Enter or the apply button goes
 * through RunApply, which calls OnApply with Mode telling what changed, so that the new values can
 * be read from the getters. ShSysId and ChosenProfile hold the muntin choice outside the combo
 * boxes, because the profile data set is shared and can be reopened elsewhere. Busy holds back the
 * apply call while that list is rebuilt.
 */
#include "designer/ui/design/ShProps.h"

#include "designer/data/OVBase.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/ui/dialogs/LookupEdit.h"
#include "platform/text/Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Offsets and sizes are shown with two decimals and a point, whatever the user's locale, and read
// back as the C run-time reads a number: a text that is not one is 0.
QString Millimetres(long double value) { return QString::asprintf("%0.2f", double(value)); }
double ValueOf(const QLineEdit *edit) { return vh::text::leadingFloat(edit->text()); }

// Writes an edit without running its change handler: the other edit of a pair follows a typed one.
void SetQuietly(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

QLineEdit *NewEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TfmShProps::TfmShProps(TOVBase *base, QWidget *owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), Base(base)
{
    setObjectName(QStringLiteral("fmShProps"));
    setWindowTitle(QStringLiteral("Свойства шпросов"));
    cbShSys = new TLookupEdit(this);
    cbShSys->setObjectName(QStringLiteral("cbShSys"));
    cbShpros = new TLookupEdit(this);
    cbShpros->setObjectName(QStringLiteral("cbShpros"));
    if (Base) {
        // The reference data can go before the design windows do: the lists then empty without
        // reaching back into it.
        for (vh::db::QueryDataSet *list : {&Base->qrShSys, &Base->qrShpros})
            connect(list, &QObject::destroyed, this, [this] { Base = nullptr; });
        // Only the system list is opened up front. The profile list depends on a system, so it is
        // opened by SetProfile, by a change of system or by the first field lookup.
        if (!Base->qrShSys.active())
            Base->qrShSys.open();
        cbShSys->SetLookup(&Base->qrShSys, QStringLiteral("ID"), QStringLiteral("DESCR"));
        cbShpros->SetLookup(&Base->qrShpros, QStringLiteral("ID"), QStringLiteral("NAME"));
        // Others close and open the shared profile list for their systems too: the choice here
        // stays, shown again once the list holds it.
        connect(cbShpros->model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++Busy; });
        // Busy drops only after the old choice is selected again, so neither the reset nor
        // SetValue reaches OnApply through cbShprosPropertiesChange.
        connect(cbShpros->model(), &QAbstractItemModel::modelReset, this, [this] {
            cbShpros->SetValue(ChosenProfile);
            --Busy;
        });
    }
    cbCamera = new QComboBox(this);
    cbCamera->setObjectName(QStringLiteral("cbCamera"));
    cbCamera->addItem(QStringLiteral("Не задано"));
    lbShEditMode = new QLabel(QStringLiteral("Режим редактирования"), this);
    cbShEditMode = new QComboBox(this);
    cbShEditMode->setObjectName(QStringLiteral("cbShEditMode"));
    cbShEditMode->addItems({QStringLiteral("Стандартный режим"), QStringLiteral("Расширенный режим")});
    lbShEditMode->hide();
    cbShEditMode->hide();

    pgMode = new QStackedWidget(this);
    pgMode->setObjectName(QStringLiteral("pgMode"));
    const auto titled = [this](const char *name, const QString &title) {
        auto *page = new QWidget(pgMode);
        page->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(title, page));
        layout->addStretch();
        return page;
    };
    // Pages are added in the order of the TShPropsMode values, 0 to 5, because SetMode uses the
    // value as the page index. A page inserted in between would shift the ones after it.
    pgMode->addWidget(titled("tbNone", QStringLiteral("Свойства недоступны")));
    pgMode->addWidget(BuildOffsetPage(QStringLiteral("Горизонтальный шпрос"), QStringLiteral("Y от верхней границы:"),
                                      edHYUp, QStringLiteral("Y от нижней границы:"), edHYDn,
                                      QStringLiteral("Ввод от нижней границы"), cbHY));
    pgMode->addWidget(BuildOffsetPage(QStringLiteral("Вертикальный шпрос"), QStringLiteral("X от левой краницы:"),
                                      edVXLt, QStringLiteral("X от правой границы:"), edVXRt,
                                      QStringLiteral("Ввод от правой границы"), cbVX));
    pgMode->widget(1)->setObjectName(QStringLiteral("tbHor"));
    pgMode->widget(2)->setObjectName(QStringLiteral("tbVer"));
    edHYUp->setObjectName(QStringLiteral("edHYUp"));
    edHYDn->setObjectName(QStringLiteral("edHYDn"));
    edVXLt->setObjectName(QStringLiteral("edVXLt"));
    edVXRt->setObjectName(QStringLiteral("edVXRt"));
    cbHY->setObjectName(QStringLiteral("cbHY"));
    cbVX->setObjectName(QStringLiteral("cbVX"));
    pgMode->addWidget(titled("tbAng", QStringLiteral("Наклонный шпрос")));
    auto *sizePage = titled("tbSz", QStringLiteral("Размерная линия"));
    edSize = NewEdit("edSize", sizePage);
    auto *sizeRow = new QFormLayout;
    sizeRow->addRow(QStringLiteral("Размер:"), edSize);
    // Index 1 puts the row between the title label and the stretch that titled() added.
    static_cast<QVBoxLayout *>(sizePage->layout())->insertLayout(1, sizeRow);
    pgMode->addWidget(sizePage);
    pgMode->addWidget(titled("tbArc", QStringLiteral("Дугообразный шпрос")));

    btApply = new QPushButton(QStringLiteral("Применить для всех"), this);
    btApply->setObjectName(QStringLiteral("btApply"));
    mmMsg = new QPlainTextEdit(this);
    mmMsg->setObjectName(QStringLiteral("mmMsg"));
    mmMsg->setReadOnly(true);
    mmMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);

    auto *choices = new QFormLayout;
    choices->setRowWrapPolicy(QFormLayout::WrapAllRows);
    choices->addRow(QStringLiteral("Используемая система шпросов"), cbShSys);
    choices->addRow(QStringLiteral("Профиль шпросов"), cbShpros);
    choices->addRow(QStringLiteral("Камера пакета для шпросов"), cbCamera);
    choices->addRow(lbShEditMode, cbShEditMode);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(pgMode);
    layout->addWidget(btApply);
    layout->addWidget(mmMsg, 1);
    layout->addWidget(sb);

    for (QLineEdit *edit : {edHYUp, edHYDn, edVXLt, edVXRt, edSize})
        edit->installEventFilter(this);
    for (QLineEdit *edit : {edHYUp, edHYDn, edSize})
        connect(edit, &QLineEdit::textChanged, this, [this] { edHYUpPropertiesChange(); });
    for (QLineEdit *edit : {edVXLt, edVXRt})
        connect(edit, &QLineEdit::textChanged, this, [this] { edVXLtPropertiesChange(); });
    // clicked is not emitted by setChecked, so SetMode, which unchecks the boxes in code, does not
    // run these handlers and enables the first edit itself.
    connect(cbHY, &QCheckBox::clicked, this, [this] { cbHYClick(); });
    connect(cbVX, &QCheckBox::clicked, this, [this] { cbVXClick(); });
    // Connected after the combo boxes are filled: the first item added to an empty box becomes
    // current and would otherwise run a handler during construction.
    connect(cbShSys, &QComboBox::currentIndexChanged, this, [this] { cbShSysPropertiesChange(); });
    connect(cbShpros, &QComboBox::currentIndexChanged, this, [this] { cbShprosPropertiesChange(); });
    connect(cbCamera, &QComboBox::currentIndexChanged, this, [this] { cbCameraPropertiesChange(); });
    connect(cbShEditMode, &QComboBox::currentIndexChanged, this, [this] { edShModePropertiesChange(); });
    connect(btApply, &QPushButton::clicked, this, [this] { btApplyClick(); });
    Clear();
    // Its size is settled before the window first places it by its right edge.
    adjustSize();
}

QWidget *TfmShProps::BuildOffsetPage(const QString &title, const QString &first, QLineEdit *&firstEdit,
                                     const QString &second, QLineEdit *&secondEdit, const QString &check,
                                     QCheckBox *&box)
{
    auto *page = new QWidget(pgMode);
    firstEdit = new QLineEdit(page);
    secondEdit = new QLineEdit(page);
    box = new QCheckBox(check, page);
    auto *rows = new QFormLayout(page);
    rows->addRow(new QLabel(title, page));
    rows->addRow(first, firstEdit);
    rows->addRow(second, secondEdit);
    rows->addRow(box);
    return page;
}

// ---- modes and values ----

void TfmShProps::Clear()
{
    // The edits are emptied through SetQuietly because their handlers would fill the paired edit
    // again, with the field size minus 0.
    Mode = TShPropsMode::None;
    pgMode->setCurrentIndex(0);
    for (QLineEdit *edit : {edHYUp, edHYDn, edVXLt, edVXRt, edSize})
        SetQuietly(edit, QString());
    for (QWidget *control : std::initializer_list<QWidget *>{cbHY, cbVX, edHYUp, edHYDn, edVXLt, edVXRt})
        control->setEnabled(false);
    BeginOffset = EndOffset = {};
}

void TfmShProps::SetMode(TShPropsMode mode)
{
    const int32_t page = static_cast<int32_t>(mode);
    Mode = page >= 0 && page <= 5 ? mode : TShPropsMode::None;
    pgMode->setCurrentIndex(static_cast<int>(Mode));
    if (Mode == TShPropsMode::Horizontal) {
        cbHY->setEnabled(true);
        // Unchecked, edHYUp is the edit that counts: GetHorzOffset reads it and edHYDn follows it.
        cbHY->setChecked(false);
        edHYUp->setEnabled(true);
    } else if (Mode == TShPropsMode::Vertical) {
        cbVX->setEnabled(true);
        cbVX->setChecked(false);
        edVXLt->setEnabled(true);
    }
}

// The text change runs edHYUpPropertiesChange, which fills edHYDn. This needs FieldHeight set and
// cbHY unchecked beforehand; with the box checked, the handler would overwrite edHYUp from edHYDn
// instead. In a field 1400 high, y = 350 shows 350.00 and 1050.00.
void TfmShProps::SetHorzOffset(double y) { edHYUp->setText(Millimetres(y)); }

double TfmShProps::GetHorzOffset() const
{
    // The result is measured from the top in both cases: with the box checked, a field height of
    // 1400 and 300 typed from the bottom give 1100. An empty bottom edit reads as 0 and gives the
    // full height.
    return cbHY->isChecked() ? double(FieldHeight) - ValueOf(edHYDn) : ValueOf(edHYUp);
}

// Works as SetHorzOffset does, with FieldWidth and cbVX: the width must be known and the box
// unchecked for edVXRt to follow.
void TfmShProps::SetVertOffset(double x) { edVXLt->setText(Millimetres(x)); }

double TfmShProps::GetVertOffset() const
{
    return cbVX->isChecked() ? double(FieldWidth) - ValueOf(edVXRt) : ValueOf(edVXLt);
}

void TfmShProps::SetSize(double value) { edSize->setText(Millimetres(value)); }

double TfmShProps::GetSize() const { return ValueOf(edSize); }

void TfmShProps::SetGlassSize(double width, double height)
{
    // Only stores the sizes. Offsets already shown are not recomputed until an edit changes, so
    // the sizes belong before SetHorzOffset and SetVertOffset.
    FieldWidth = width;
    FieldHeight = height;
}

void TfmShProps::SelectSize()
{
    edSize->setFocus();
    edSize->selectAll();
}

void TfmShProps::ClearMessages() { mmMsg->clear(); }

void TfmShProps::AddMessage(const QString &text) { mmMsg->appendPlainText(text); }

// ---- profile ----

void TfmShProps::EnsureProfilesOpen() const
{
    if (!Base || Base->qrShpros.active())
        return;
    // The const getters come through here, yet opening the list rebuilds it, so Busy has to be
    // raised to keep the rebuild from looking like a user's choice and calling OnApply.
    auto *self = const_cast<TfmShProps *>(this);
    ++self->Busy;
    Base->OpenShprosProfiles(ShSysId);
    --self->Busy;
}

void TfmShProps::SetProfile(int32_t profile)
{
    // Without reference data the call does nothing, and the system and profile stay as they were.
    if (!Base)
        return;
    {
        // The profile list is opened here for the system; its own change would choose another.
        const QSignalBlocker quiet(cbShSys);
        // The system is looked up from the profile, so the two cannot disagree. With the signals
        // blocked, cbShSysPropertiesChange does not run, and ShSysId has to be set here by hand.
        if (profile != 0) {
            ShSysId = Base->GetShprosSystem(profile);
            cbShSys->SetValue(ShSysId);
        } else {
            ShSysId = 1;
            cbShSys->SetValue(1);
        }
    }
    // The list is opened again even when it is already active, since it may have been left open
    // for another system and would then lack this profile.
    if (profile != 0) {
        Base->OpenShprosProfiles(ShSysId);
        ChooseProfile(profile);
        return;
    }
    // For profile 0 the list is opened only when closed, and the row the data set stands on
    // supplies the key. An empty list gives 0, meaning no choice.
    EnsureProfilesOpen();
    ChooseProfile(Base->qrShpros.isEmpty() ? 0 : Base->qrShpros.fieldByName(QStringLiteral("ID")).asInteger());
}

void TfmShProps::ChooseProfile(int32_t profile)
{
    cbShpros->SetValue(profile); // a change runs the call
    // Read back from the control, not copied from the argument, so a key missing from the list is
    // not kept as the choice. It also covers the cases where cbShprosPropertiesChange did not
    // store the value: the index stayed the same, or Busy was set.
    ChosenProfile = cbShpros->Value();
}

int32_t TfmShProps::GetProfileId() const { return ChosenProfile; }

QVariant TfmShProps::ChosenProfileField(const QString &field) const
{
    // An invalid QVariant converts to 0, so GetProfileColor and GetProfileWidth return 0 when
    // there is no choice, no row or a null field.
    if (!Base || ChosenProfile == 0)
        return {};
    EnsureProfilesOpen();
    // Looked up by key and not read from the current row, because other users of the shared data
    // set can leave it on a different row.
    const vh::db::Value value = Base->qrShpros.lookup(QStringLiteral("ID"), {vh::db::Value(GetProfileId())}, field);
    return value.isNull() ? QVariant() : value.toVariant();
}

int32_t TfmShProps::GetProfileColor() const { return ChosenProfileField(QStringLiteral("COLOR_ID")).toInt(); }

double TfmShProps::GetProfileWidth() const { return ChosenProfileField(QStringLiteral("GABAR")).toDouble(); }

// ---- chamber and edit mode ----

void TfmShProps::SetChamberCount(int32_t count)
{
    // The first item, "Не задано", stays. Count 0 leaves it alone, count 1 adds the outer chamber,
    // and 2 or more add both. Removing the selected item moves the selection to a remaining one,
    // which runs cbCameraPropertiesChange and so OnApply.
    while (cbCamera->count() > 1)
        cbCamera->removeItem(cbCamera->count() - 1);
    if (count > 0)
        cbCamera->addItem(QStringLiteral("Внешняя"));
    if (count > 1)
        cbCamera->addItem(QStringLiteral("Внутренняя"));
    // With a single chamber there is nothing to choose between, so the box only displays what
    // SetChamber selects.
    cbCamera->setEnabled(count > 1);
}

void TfmShProps::SetChamber(int32_t chamber)
{
    const int items = cbCamera->count();
    if (items < 1)
        return;
    // With at most two items, a nonzero chamber selects the last one: chamber 2 in a one-chamber
    // unit becomes index 1, the outer chamber. With three items, 0 to 2 are taken as they are and
    // anything else becomes 0.
    if (items <= 2)
        cbCamera->setCurrentIndex(chamber != 0 ? items - 1 : 0);
    else
        cbCamera->setCurrentIndex(chamber >= 0 && chamber < 3 ? chamber : 0);
}

// A combo box with no selection has index -1, which is reported as 0, not set.
int32_t TfmShProps::GetChamber() const { return std::max(0, cbCamera->currentIndex()); }

void TfmShProps::SetEditMode(int32_t mode)
{
    // An unknown mode falls back to 0, the standard one. A real change of index also runs
    // edShModePropertiesChange, so setting the mode from code calls OnApply as well.
    cbShEditMode->setCurrentIndex(mode >= 0 && mode < cbShEditMode->count() ? mode : 0);
}

int32_t TfmShProps::GetEditMode() const { return std::max(0, cbShEditMode->currentIndex()); }

// ---- handlers ----

void TfmShProps::RunApply(TShPropsMode mode)
{
    if (!OnApply)
        return;
    // Mode is replaced only while OnApply runs, so that GetMode tells it what changed. Restoring
    // it afterwards keeps the selected bar's or size line's mode, which a later Enter applies. The
    // visible page is not switched.
    const TShPropsMode kept = Mode;
    Mode = mode;
    OnApply();
    Mode = kept;
}

bool TfmShProps::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is consumed here and does not reach the edit or its parents; other keys go on as
    // usual.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edHYUpKeyDown(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmShProps::edHYUpKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        RunApply();
}

void TfmShProps::cbHYClick()
{
    // Just one edit of the pair accepts typing. No text has to change here, because the two edits
    // already describe the same place.
    edHYDn->setEnabled(cbHY->isChecked());
    edHYUp->setEnabled(!cbHY->isChecked());
}

void TfmShProps::cbVXClick()
{
    edVXRt->setEnabled(cbVX->isChecked());
    edVXLt->setEnabled(!cbVX->isChecked());
}

void TfmShProps::edHYUpPropertiesChange()
{
    // The checked state tells which edit is the source; the other is derived from it. With a field
    // height of 1400 and the box checked, 300 in edHYDn writes 1100.00 into edHYUp. Writing to the
    // source instead would disturb the text being typed.
    if (cbHY->isChecked())
        SetQuietly(edHYUp, Millimetres(FieldHeight - ValueOf(edHYDn)));
    else
        SetQuietly(edHYDn, Millimetres(FieldHeight - ValueOf(edHYUp)));
}

void TfmShProps::edVXLtPropertiesChange()
{
    // The same rule across the width: checked, the distance from the right edge is the source,
    // otherwise the one from the left.
    if (cbVX->isChecked())
        SetQuietly(edVXLt, Millimetres(FieldWidth - ValueOf(edVXRt)));
    else
        SetQuietly(edVXRt, Millimetres(FieldWidth - ValueOf(edVXLt)));
}

void TfmShProps::cbShSysPropertiesChange()
{
    ShSysId = cbShSys->Value();
    if (!Base)
        return;
    // Busy covers both the reopening, during which the modelReset handler tries to select the old
    // profile, and the reset to -1. Without it, OnApply would run with a half-changed choice.
    ++Busy;
    Base->OpenShprosProfiles(ShSysId);
    cbShpros->setCurrentIndex(-1); // the first profile below is a change even where the old one stood
    ChosenProfile = 0;
    --Busy;
    // Busy is down again here, so choosing the first profile runs cbShprosPropertiesChange and
    // OnApply once, with the new system and profile together. An empty list leaves ChosenProfile
    // at 0 and makes no call.
    if (!Base->qrShpros.isEmpty()) {
        Base->qrShpros.first();
        ChooseProfile(Base->qrShpros.fieldByName(QStringLiteral("ID")).asInteger());
    }
}

void TfmShProps::cbShprosPropertiesChange()
{
    if (Busy)
        return;
    // Stored before the call, because OnApply can ask for the profile, its colour and its width,
    // which are all found through ChosenProfile.
    ChosenProfile = cbShpros->Value();
    RunApply(TShPropsMode::ProfileChosen);
}

void TfmShProps::cbCameraPropertiesChange() { RunApply(TShPropsMode::ChamberChosen); }

void TfmShProps::edShModePropertiesChange() { RunApply(TShPropsMode::EditModeChosen); }

void TfmShProps::btApplyClick()
{
    // The bound layout takes the current mode's value first. Without a main window the work ends
    // there.
    RunApply();
    if (!MainWindow)
        return;
    // The values are read once before the loop, so every position receives the same profile,
    // colour and width.
    const int32_t profile = GetProfileId();
    const int32_t colour = GetProfileColor();
    const double width = GetProfileWidth();
    for (TDesignWindow *window : MainWindow->PositionWindowsByNumber()) {
        const QList<TMainFrame *> frames = window->BlockFrames();
        // Positions without frames, or whose first frame has no glazing bars, are skipped and so
        // not marked as modified.
        if (frames.isEmpty() || frames.first()->Shpros.isEmpty())
            continue;
        TMainFrame *frame = frames.first();
        for (TShpros *set : frame->Shpros)
            set->TakeProfile(profile, colour, width, ShSysId);
        // What changed here is saved with the position.
        frame->SetModified(true);
        window->SetModified(true);
    }
}
