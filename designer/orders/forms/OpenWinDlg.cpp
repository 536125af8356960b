/*
 * Lets the user choose an order from the shared LocOrders data set, or create one, in a modal
 * dialog. OpenOrders presets the show-all box from the user's right, loads the rows through
 * OpenList and reports whether the dialog was accepted. The choice itself is not returned: it is
 * the row LocOrders stands on, which the selection handler keeps in step with the table. With the
 * create box ticked, the open button closes the data sets, has the order made by a callback, then
 * reloads the list and looks for the new row before accepting.
 */
#include "designer/orders/forms/OpenWinDlg.h"

#include "designer/core/StartupFlags.h"
#include "designer/data/OVBase.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/sync/SyncCursor.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int32_t OtherUsersOrdersRight = 43;
// Zero-based place of CUST_NAME in the column list the constructor sets. A column put in before it
// shifts this number, or the proxy would treat the wrong column.
constexpr int CommentColumn = 6;

// The list's comments shown on one line.
class TCommentProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant value = QIdentityProxyModel::data(index, role);
        // The display text alone is changed; under other roles the stored comment comes through
        // with its carriage returns.
        if (index.column() == CommentColumn && role == Qt::DisplayRole)
            return TOpenWinDlg::CommentText(value.toString());
        return value;
    }
};

} // namespace

TOpenWinDlg::TOpenWinDlg(TOVBase &base, TOrderHost &host, QWidget *parent) : QDialog(parent), FBase(base), FHost(host)
{
    setObjectName(QStringLiteral("OpenWinDlg"));
    setWindowTitle(QStringLiteral("Выбор заказа"));
    OrdersProj.setDatabase(&base.Tr1.database());
    OrdersProj.setTransaction(&base.Tr1);
    OrdersProj.setSql(QStringLiteral("select * from ORDERS_PROJECTED"));

    cxCheckBox1 = new QCheckBox(QStringLiteral("Показать все"), this);
    CreateNew = new QCheckBox(QStringLiteral("Создать новый заказ"), this);
    tvOpenOrder = new QTableView(this);
    tvOpenOrder->setObjectName(QStringLiteral("tvOpenOrder"));
    FModel = new vh::ui::DataSetModel(&base.LocOrders, this);
    FModel->setColumns({
        vh::ui::readOnlyColumn(QStringLiteral("NUMBER"), QStringLiteral("№")),
        vh::ui::readOnlyColumn(QStringLiteral("STAGE"), QStringLiteral("Стадия")),
        [&base] {
            vh::ui::DataSetColumn dealer = vh::ui::readOnlyColumn(QStringLiteral("DEALER"), QStringLiteral("Дилер"));
            dealer.lookupDataSet = &base.Dealers;
            dealer.lookupKeyField = QStringLiteral("ID");
            dealer.lookupResultField = QStringLiteral("NAM");
            return dealer;
        }(),
        vh::ui::readOnlyColumn(QStringLiteral("DT_TM"), QStringLiteral("Дата")),
        vh::ui::readOnlyColumn(QStringLiteral("WIN_CNT"), QStringLiteral("Окон (факт)")),
        vh::ui::readOnlyColumn(QStringLiteral("WIN_NUM"), QStringLiteral("Окон (заказ)")),
        vh::ui::readOnlyColumn(QStringLiteral("CUST_NAME"), QStringLiteral("Комментарии")),
    });
    // An identity proxy keeps the row numbers of FModel, which the selection handler relies on
    // when it turns a view row into a record number.
    auto *comments = new TCommentProxy(this);
    comments->setSourceModel(FModel);
    tvOpenOrder->setModel(comments);
    tvOpenOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvOpenOrder->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvOpenOrder->setSelectionMode(QAbstractItemView::SingleSelection);
    tvOpenOrder->verticalHeader()->hide();
    // The filter sees Enter before the table does, so the key picks the row instead of pressing
    // the default button.
    tvOpenOrder->installEventFilter(this);
    cxButton1 = new QPushButton(QStringLiteral("Открыть"), this);
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);

    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(cxCheckBox1);
    boxes->addWidget(CreateNew);
    boxes->addStretch();
    layout->addLayout(boxes);
    layout->addWidget(tvOpenOrder, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    layout->addLayout(buttons);

    // clicked comes from the user's action and not from setChecked, so setting this box in code
    // does not reload the list. CreateNew uses toggled, which setChecked does raise, so the table
    // is enabled or disabled however that box changes.
    connect(cxCheckBox1, &QCheckBox::clicked, this, &TOpenWinDlg::cxCheckBox1Click);
    connect(CreateNew, &QCheckBox::toggled, this, &TOpenWinDlg::CreateNewClick);
    connect(cxButton1, &QPushButton::clicked, this, &TOpenWinDlg::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvOpenOrder, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            ChooseCurrent();
    });
    // The list follows the row the user stands on, so the caller finds the chosen order there.
    connect(tvOpenOrder->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // View rows count from 0 and records from 1, so the first row is record 1. An
                // invalid index, as when the list is emptied, leaves the record where it is.
                if (current.isValid())
                    FBase.LocOrders.setRecNo(current.row() + 1);
            });
}

TOpenWinDlg::~TOpenWinDlg() = default;

QString TOpenWinDlg::CommentText(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

bool TOpenWinDlg::OpenOrders()
{
    // The caller has put the order list on its order already.
    if (AutomationMode || OrderFromCommandLine) {
        // An answer without the dialog stands for an existing order, so a tick left in the create
        // box is cleared.
        CreateNew->setChecked(false);
        return true;
    }
    {
        // The inner block ends the cursor scope before the dialog is shown; it covers loading the
        // list, not the user's choice.
        const TSyncCursorScope cursor;
        // While this is set cxCheckBox1Click returns at once, so presetting the box cannot load
        // the list a second time.
        FSuppress = true;
        cxCheckBox1->setChecked(FHost.HasRight(OtherUsersOrdersRight));
        FSuppress = false;
        OpenList(QStringLiteral("NUMBER"));
    }
    FormShow();
    const bool chosen = vh::ui::showModal(this) == QDialog::Accepted;
    FormClose();
    return chosen;
}

void TOpenWinDlg::OpenList(const QString &orderBy)
{
    vh::db::QueryDataSet &orders = FBase.LocOrders;
    orders.close();
    // The parameter is the reverse of the box: ticked sends 0, unticked sends 1. The data set is
    // closed first, so the open below runs with the new values.
    orders.setParam(QStringLiteral("ONLY_MY"), cxCheckBox1->isChecked() ? 0 : 1);
    orders.setParam(QStringLiteral("ORD_BY"), orderBy);
    orders.setParam(QStringLiteral("ARCH"), 0);
    orders.setParam(QStringLiteral("ORD_ID"), vh::db::Value());
    orders.open();
}

void TOpenWinDlg::FormShow() { OrdersProj.open(); }

void TOpenWinDlg::FormClose() { OrdersProj.close(); }

void TOpenWinDlg::cxCheckBox1Click()
{
    if (FSuppress)
        return;
    // Only ticking needs the right; unticking goes straight to the reload. After a refusal the box
    // is unticked again and the list stays as it was, since it was loaded with the box off.
    if (cxCheckBox1->isChecked() && !FHost.HasRight(OtherUsersOrdersRight)) {
        vh::ui::messageBox(QStringLiteral("Нет прав на выполнение операции."), QStringLiteral("Ограничение доступа"),
                           vh::ui::MbIconError);
        cxCheckBox1->setChecked(false);
        return;
    }
    OpenList(QStringLiteral("NUMBER"));
}

void TOpenWinDlg::CreateNewClick() { tvOpenOrder->setEnabled(!CreateNew->isChecked()); }

void TOpenWinDlg::ChooseCurrent()
{
    // Picking a row outranks the create box; unticking it also enables the table again through
    // CreateNewClick.
    CreateNew->setChecked(false);
    accept();
}

bool TOpenWinDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvOpenOrder && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseCurrent();
            // The key is consumed here, so it does not travel on to the dialog and press the
            // default button as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TOpenWinDlg::cxButton1Click()
{
    if (!CreateNew->isChecked()) {
        accept();
        return;
    }
    if (vh::ui::messageBox(QStringLiteral("Вы действительно хотите создать новый заказ?"), QString(),
                           vh::ui::MbYesNo) != vh::ui::IdYes)
        return;
    // Everything is closed before the callback runs. A missing callback counts as a failed
    // creation and ends the dialog unaccepted, without loading the list again.
    hide();
    FormClose();
    FBase.LocOrders.close();
    QString number;
    if (!CreateOrderRecord || !CreateOrderRecord(number, CommPropOpen)) {
        done(vh::ui::IdNo);
        return;
    }
    FormShow();
    OpenList(QStringLiteral("MAN_ID"));
    // The new order is looked up by the stage it was made with, not by the number received;
    // without a CreatedStageId callback the search is for 0.
    FBase.LocOrders.locate(QStringLiteral("MAN_ID"), vh::db::Value(CreatedStageId ? CreatedStageId() : 0));
    accept();
}
