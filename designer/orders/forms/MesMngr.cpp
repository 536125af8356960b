/*
 * Keeps a dialog's memo, check box and date field in step with the current record of a reminders
 * dataset. ShowFor stores the link keys and FormShow opens the data and builds a fresh model for
 * the grid. Selecting a grid row moves the dataset, whose afterScroll callback refills the
 * controls, while typing in them writes straight back into that record. FShowing is set while the
 * controls are being filled, so that filling is not taken for typing. Edits stay in the dataset
 * until OK saves them or Cancel drops them.
 */
#include "designer/orders/forms/MesMngr.h"

#include "platform/text/DateDouble.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

TMesMngr *MesMngr = nullptr;

namespace {

// Counted in QString's UTF-16 units, so a character stored as a surrogate pair uses two of them.
constexpr int MaxText = 256;

// Shows a date double as a date, and nothing for 0 (no reminder).
class DateDoubleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        // A value that is no number, such as a null one, leaves ok false and shows as an empty
        // cell, just as 0 does.
        bool ok = false;
        const double days = value.toDouble(&ok);
        if (!ok || days == 0)
            return QString();
        return vh::text::dateFromDouble(days).toString(QStringLiteral("dd.MM.yyyy"));
    }
};

} // namespace

TMesMngr::TMesMngr(QWidget *parent, vh::db::Transaction &read, vh::db::Transaction &write)
    : QDialog(parent), Data(read, write)
{
    setObjectName(QStringLiteral("MesMngr"));
    setWindowTitle(QStringLiteral("Напоминания"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 1 is DT_TM in the column order FormShow sets. The view keeps its delegates when the
    // model is replaced, so setting it once is enough; the grid is its parent because a view does
    // not own its delegates.
    grid->setItemDelegateForColumn(1, new DateDoubleDelegate(grid));
    auto *group = new QGroupBox(QStringLiteral("Напоминание"), this);
    cxDBMemo1 = new QPlainTextEdit(group);
    cxDBMemo1->setObjectName(QStringLiteral("cxDBMemo1"));
    cxCheckBox1 = new QCheckBox(QStringLiteral("Напомнить:"), group);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    cxDBDateEdit1 = new QDateEdit(group);
    cxDBDateEdit1->setObjectName(QStringLiteral("cxDBDateEdit1"));
    cxDBDateEdit1->setCalendarPopup(true);
    cxDBDateEdit1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    cxDBDateEdit1->setEnabled(false);
    cxButton3 = new QPushButton(QStringLiteral("Добавить"), group);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(cxDBMemo1);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(cxCheckBox1);
    dateRow->addWidget(cxDBDateEdit1);
    dateRow->addStretch();
    dateRow->addWidget(cxButton3);
    groupLayout->addLayout(dateRow);

    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(cxButton3, &QPushButton::clicked, this, &TMesMngr::cxButton3Click);
    // Uses clicked because setChecked does not emit it: MessagesAfterScroll can set the box
    // without calling SetRemind.
    connect(cxCheckBox1, &QCheckBox::clicked, this, &TMesMngr::cxCheckBox1Click);
    connect(cxButton1, &QPushButton::clicked, this, &TMesMngr::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TMesMngr::cxButton2Click);
    // These two signals also fire when the program sets the text or date, which is why both
    // handlers test FShowing.
    connect(cxDBMemo1, &QPlainTextEdit::textChanged, this, &TMesMngr::MemoChanged);
    connect(cxDBDateEdit1, &QDateEdit::dateChanged, this, &TMesMngr::DateChanged);
    Data.Messages.afterScroll = [this](vh::db::DataSet &) { MessagesAfterScroll(); };
}

// Data is destroyed only after this body, so the callback is removed first; a scroll raised during
// the teardown would otherwise reach a window that is already going away.
TMesMngr::~TMesMngr() { Data.Messages.afterScroll = nullptr; }

int TMesMngr::ShowFor(int32_t linkType, int32_t link)
{
    // The keys must be stored before FormShow, which opens the dataset with them.
    FLinkType = linkType;
    FLink = link;
    FormShow();
    return vh::ui::showModal(this);
}

void TMesMngr::FormShow()
{
    // The view lets go of the old model before the dataset is reopened and before the assignment
    // to FModel deletes it.
    grid->setModel(nullptr);
    Data.Open(FLinkType, FLink);
    FModel = std::make_unique<vh::ui::DataSetModel>(&Data.Messages);
    FModel->setColumns({vh::ui::readOnlyColumn(QStringLiteral("MES"), QStringLiteral("Напоминания")),
                        vh::ui::readOnlyColumn(QStringLiteral("DT_TM"), QStringLiteral("Дата")),
                        {.fieldName = QStringLiteral("RECV"),
                         .caption = QStringLiteral("Видел"),
                         .check = true,
                         .checkedValue = vh::db::Value(QStringLiteral("Y")),
                         .uncheckedValue = vh::db::Value(QStringLiteral("N"))}});
    grid->setModel(FModel.get());
    // setModel gives the view a new selection model, so this connection is made again on each
    // FormShow. Rows count from 0 and records from 1: row 2 is record 3. A record that is already
    // current is not set again.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && current.row() != Data.Messages.recNo() - 1)
            Data.Messages.setRecNo(current.row() + 1);
    });
    // Called directly so that the controls match the newly opened list whether or not opening it
    // raised a scroll.
    MessagesAfterScroll();
}

void TMesMngr::cxButton3Click()
{
    Data.Add();
    MessagesAfterScroll();
}

void TMesMngr::cxCheckBox1Click()
{
    const bool remind = cxCheckBox1->isChecked();
    cxDBDateEdit1->setEnabled(remind);
    Data.SetRemind(remind);
    MessagesAfterScroll();
}

void TMesMngr::MessagesAfterScroll()
{
    FShowing = true;
    // A record being inserted counts as a row even while the dataset still reports itself empty,
    // so its text can be shown.
    const bool hasRow =
        Data.Messages.active() && (!Data.Messages.isEmpty() || Data.Messages.state() == vh::db::DataSetState::Insert);
    cxDBMemo1->setPlainText(hasRow ? Data.Messages.fieldByName(QStringLiteral("MES")).asString() : QString());
    cxCheckBox1->setChecked(Data.HasDate());
    cxDBDateEdit1->setEnabled(cxCheckBox1->isChecked());
    // Without a date the field keeps the date it last showed, but it is disabled and DateChanged
    // ignores it.
    if (Data.HasDate())
        cxDBDateEdit1->setDate(vh::text::dateFromDouble(Data.Messages.fieldByName(QStringLiteral("DT_TM")).asFloat()));
    FShowing = false;
}

void TMesMngr::MemoChanged()
{
    if (FShowing || !Data.Messages.active())
        return;
    QString text = cxDBMemo1->toPlainText();
    // A paste of 300 characters keeps the first 256. Setting the text again re-enters this
    // handler, so FShowing stops the nested call and the cut text is stored once, below.
    if (text.size() > MaxText) {
        text.truncate(MaxText);
        FShowing = true;
        cxDBMemo1->setPlainText(text);
        FShowing = false;
    }
    Data.Messages.edit();
    Data.Messages.fieldByName(QStringLiteral("MES")).setAsString(text);
}

void TMesMngr::DateChanged()
{
    // The unchecked box stands for no date, so a date reaches the record only while it is checked.
    if (FShowing || !Data.Messages.active() || !cxCheckBox1->isChecked())
        return;
    Data.Messages.edit();
    Data.Messages.fieldByName(QStringLiteral("DT_TM")).setAsFloat(vh::text::dateToDouble(cxDBDateEdit1->date()));
}

void TMesMngr::cxButton1Click()
{
    Data.Save();
    done(vh::ui::mrOk);
}

void TMesMngr::cxButton2Click()
{
    Data.CancelEdit();
    done(vh::ui::mrCancel);
}
