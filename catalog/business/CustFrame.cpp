// The customers frame: its controls and what typing into them does to the customer row.
#include "catalog/business/CustFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Hands the keys typed into the read-only name box to the search.
class TSearchKeys : public QObject {
public:
    // The frame is the parent, so the filter is destroyed with it and the reference it holds does
    // not outlive the frame.
    TSearchKeys(TCustF &frame) : QObject(&frame), m_frame(frame) {}

    // Returning true keeps the key from the box itself, whose text is then left to the search.
    // Typing "a" passes on that character; an arrow key has no text and falls through to the box,
    // as does a key combination whose text is a control character.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tested before the printable check, which Backspace's control character would fail; the
        // search receives it as character 8.
        if (key->key() == Qt::Key_Backspace)
            m_frame.edDealerNameKeyPress(QChar(8));
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            m_frame.edDealerNameKeyPress(key->text().at(0));
        else
            return false; // caret keys move the caret as usual
        return true;
    }

private:
    TCustF &m_frame;
};

// The position in this list is the number stored in MILL_PERMISSION, 0 for the first text, so
// reordering the texts would change the meaning of saved customers.
const char *const Permissions[] = {"Всегда", "Если задолженность не превышает сумму",
                                   "Если срок задолженности не превышает интервал", "Не используется"};

} // namespace

// With no edit triggers a click or key never opens a caption for editing; it opens only when code
// asks for it.
TCustTree::TCustTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// No node is chosen yet at this point, so DragOver is asked with null and its handler must accept
// that. Drags from other widgets are refused, and so is every drag while DragOver is unset.
void TCustTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this && DragOver && DragOver(nullptr))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Asked again as the cursor moves, so the drop sign follows the node beneath it; empty space below
// the nodes has no item and is refused.
void TCustTree::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    if (event->source() == this && target && DragOver && DragOver(target))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The base class handler is deliberately not called. Ending the drag with IgnoreAction tells the
// view that nothing was moved, so it doesn't remove the dragged item on its own. Drop may receive
// null if no node lies under the cursor.
void TCustTree::dropEvent(QDropEvent *event)
{
    // The frame moves the customer and rebuilds the tree; the view moves no item itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (Drop)
        Drop(itemAt(event->position().toPoint()));
}

// The order matters: the grids' models are built on data sets prepared first, and BindControls
// needs the controls of both halves to exist. Binding last also keeps the first fill of the
// controls away from the handlers, such as the combo box selecting index 0 when its first text is
// added.
TCustF::TCustF(TDM &dm, QWidget *parent) : QWidget(parent), DM(dm)
{
    setObjectName(QStringLiteral("CustF"));
    SetUpDataSets();
    auto *splitter = new QSplitter(this);
    (new QVBoxLayout(this))->addWidget(splitter);
    // Being created as a child of the splitter already makes this its first pane; the details are
    // added after it and stand to the right.
    auto *side = new QWidget(splitter);
    SetUpTree(side);
    splitter->addWidget(SetUpDetails());
    BindControls();
    // The form's own texts are replaced at construction.
    lbMillPermission->setText(QStringLiteral("Допуск к сохр.заказа"));
    cbMillPermission->setItemText(3, QStringLiteral("Не используется"));
}

// Builds the left pane: the search box, the tree and its context menu. The tree itself knows
// nothing of customers; it reaches the frame through the DragOver and Drop callbacks and the
// signals connected here.
void TCustF::SetUpTree(QWidget *side)
{
    auto *layout = new QVBoxLayout(side);
    edDealerName = new QLineEdit(side);
    edDealerName->setObjectName(QStringLiteral("edDealerName"));
    edDealerName->setReadOnly(true);
    edDealerName->installEventFilter(new TSearchKeys(*this));
    layout->addWidget(edDealerName);
    tvDealers = new TCustTree(side);
    tvDealers->setObjectName(QStringLiteral("tvDealers"));
    FImages[0] = tvDealers->style()->standardIcon(QStyle::SP_FileIcon);
    FImages[1] = tvDealers->style()->standardIcon(QStyle::SP_DirIcon);
    tvDealers->DragOver = [this](QTreeWidgetItem *target) { return tvDealersDragOver(target); };
    tvDealers->Drop = [this](QTreeWidgetItem *target) { tvDealersDragDrop(target); };
    layout->addWidget(tvDealers);
    connect(tvDealers, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { vh::ui::runGuarded([&] { tvDealersChange(current); }); });
    // The in-place editor of a caption hands its text over; the change runs once the editor has
    // closed, since it may rebuild the tree.
    connect(tvDealers->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this] {
        // The node is looked up when the timer fires instead of being captured, so no pointer to a
        // node deleted meanwhile is used. With the frame as context, the call is dropped if the
        // frame is gone by then.
        QTimer::singleShot(0, this, [this] {
            if (QTreeWidgetItem *node = tvDealers->currentItem())
                vh::ui::runGuarded([&] { tvDealersEdited(node, node->text(0)); });
        });
    });

    pmTree = new QMenu(this);
    miAdd = new vh::ui::Command(QStringLiteral("Добавить"), pmTree);
    miAdd->handle(this, &TCustF::miAddClick);
    miDel = new vh::ui::Command(QStringLiteral("Удалить"), pmTree);
    miDel->handle(this, &TCustF::miDelClick);
    miRen = new vh::ui::Command(QStringLiteral("Переименовать"), pmTree);
    miRen->handle(this, &TCustF::miRenClick);
    pmTree->addActions({miAdd, miDel, miRen});
    tvDealers->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree is a scroll area, so the position arrives in viewport coordinates and must be
    // mapped through the viewport for the menu to open at the cursor.
    connect(tvDealers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmTree->popup(tvDealers->viewport()->mapToGlobal(at)); });
}

// Only creates and lays out the right pane; BindControls makes the connections and ShowCustomer
// fills in the values. The caller puts the returned widget in the splitter.
QWidget *TCustF::SetUpDetails()
{
    auto *details = new QWidget(this);
    auto *layout = new QVBoxLayout(details);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // The limit applies to setText as well as to typing, so a box narrower than its column would
    // show a stored text cut short.
    const auto line = [details](int maxLength) {
        auto *box = new QLineEdit(details);
        box->setMaxLength(maxLength);
        return box;
    };
    edAddr = new QPlainTextEdit(details);
    edAddr->setMaximumHeight(60);
    form->addRow(QStringLiteral("Адрес"), edAddr);
    edTel = line(20);
    form->addRow(QStringLiteral("Контактный телефон"), edTel);
    edPerson = line(100); // the landed column's width
    form->addRow(QStringLiteral("Контактное лицо"), edPerson);
    cbUseEt = new QCheckBox(QStringLiteral("Использовать текст для этикетки"), details);
    edEtiket = line(100);
    auto *label = new QHBoxLayout;
    label->addWidget(cbUseEt);
    label->addWidget(edEtiket);
    form->addRow(label);
    seSort = new QSpinBox(details);
    // The default range of a spin box ends at 99, which would clamp the 1000 that
    // CustInfoAfterInsert gives a new customer.
    seSort->setRange(-999999, 999999);
    form->addRow(QStringLiteral("Порядок"), seSort);

    lbMillPermission = new QLabel(details);
    cbMillPermission = new QComboBox(details);
    for (const char *text : Permissions)
        cbMillPermission->addItem(QString::fromUtf8(text));
    form->addRow(lbMillPermission, cbMillPermission);
    edCreditLimit = new vh::ui::TCurrencyEdit(details);
    form->addRow(QStringLiteral("Сумма долга (у.е.)"), edCreditLimit);
    seCreditDays = new QSpinBox(details);
    // Widened for the same reason: a term of 120 days would otherwise show as 99.
    seCreditDays->setRange(0, 9999);
    form->addRow(QStringLiteral("Срок долга (дней)"), seCreditDays);
    cbCompany = new QCheckBox(QStringLiteral("Разрешить принимать заказы на дилера"), details);
    form->addRow(cbCompany);

    // Made without the length limit of the other boxes so the whole key is shown; it is read-only
    // because the key changes only through the two buttons beside it.
    edGuid = new QLineEdit(details);
    edGuid->setReadOnly(true);
    btCreateKey = new QPushButton(QStringLiteral("Создать"), details);
    btDeleteKey = new QPushButton(QStringLiteral("Удалить"), details);
    auto *key = new QHBoxLayout;
    key->addWidget(edGuid);
    key->addWidget(btCreateKey);
    key->addWidget(btDeleteKey);
    form->addRow(QStringLiteral("Ключ для дилерской версии"), key);
    edPrefix = line(5);
    form->addRow(QStringLiteral("Префикс дилера"), edPrefix);
    cbEdNumD = new QCheckBox(QStringLiteral("Редактирование номера заказа дилера"), details);
    form->addRow(cbEdNumD);

    auto *web = new QGroupBox(QStringLiteral("Web-интерфейс"), details);
    auto *webForm = new QFormLayout(web);
    edWebLogin = line(30);
    webForm->addRow(QStringLiteral("Имя пользователя"), edWebLogin);
    btWebPass = new QPushButton(QStringLiteral("Задать пароль..."), web);
    webForm->addRow(btWebPass);
    layout->addWidget(web);

    grSkidki = new QTableView(details);
    grSkidki->setObjectName(QStringLiteral("grSkidki"));
    // The grid works on CustSkidki directly, so a changed pair does not wait for btSave: posting
    // the row triggers its afterPost, which writes it.
    auto *skidki = new vh::ui::DataSetModel(&CustSkidki, this);
    vh::ui::DataSetColumn name = GridColumn("SKIDKA", "Скидка");
    name.readOnly = true;
    // ALLOW is the letter Y or N here, while the limits grid below uses 1 and 0 for its column of
    // the same name.
    skidki->setColumns({name, FormattedColumn("K", "K", ",0.0000;-,0.0000"), FormattedColumn("B", "B", ",0.00;-,0.00"),
                        CheckColumn("ALLOW", "Разрешена", vh::db::Value("Y"), vh::db::Value("N"))});
    grSkidki->setModel(skidki);
    grSkidki->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grSkidki);

    gbLimits = new QGroupBox(QStringLiteral("Допуск к созданию заказа"), details);
    grLimits = new QTableView(gbLimits);
    // The limits live in a data set of the data module, which LoadLimits fills and SaveLimits
    // reads row by row.
    auto *limits = new vh::ui::DataSetModel(&DM.CustOrdLim, this);
    vh::ui::DataSetColumn limit = GridColumn("DESCR", "Ограничение");
    limit.readOnly = true;
    vh::ui::DataSetColumn unit = GridColumn("DESCR_ED", "Ед.");
    unit.readOnly = true;
    limits->setColumns(
        {limit, GridColumn("LIM_VAL", "Больше"), unit, CheckColumn("ALLOW", "Да", vh::db::Value(1), vh::db::Value(0))});
    grLimits->setModel(limits);
    (new QVBoxLayout(gbLimits))->addWidget(grLimits);
    // While the group is hidden LimitsShown is false, so btSaveClick neither stores nor reloads
    // the limits.
    gbLimits->setVisible(false); // the delivered layout keeps the limits hidden
    layout->addWidget(gbLimits);

    btSave = new QPushButton(QStringLiteral("Сохранить"), details);
    layout->addWidget(btSave);
    return details;
}

// Connects each control to its field. A change only puts the row into edit state and sets the
// field there; nothing reaches the database until the row is posted, by btSaveClick or by
// ChangeCustomer.
void TCustF::BindControls()
{
    // Accepts and drops whatever arguments the signal carries, so work without parameters can be
    // connected to signals of different shapes.
    const auto guarded = [](auto work) { return [work](auto &&...) { vh::ui::runGuarded(work); }; };
    // textEdited comes only from the user's typing, not from setText. The field name is captured
    // as a pointer, which is sound for string literals since they last as long as the program.
    const auto text = [this](QLineEdit *box, const char *field) {
        connect(box, &QLineEdit::textEdited, this,
                [this, box, field] { vh::ui::runGuarded([&] { SetCustomerField(field, box->text()); }); });
    };
    text(edTel, "TEL");
    text(edPerson, "PERSON");
    text(edEtiket, "ETIKET");
    text(edWebLogin, "WEB_LOGIN");
    text(edPrefix, "PREFIX");
    // This control has no signal for typing alone: textChanged also comes when ShowCustomer sets
    // the address, and FShowing is what keeps that from being written back.
    connect(edAddr, &QPlainTextEdit::textChanged, this,
            guarded([this] { SetCustomerField("ADDR", edAddr->toPlainText()); }));
    const auto flag = [this](QCheckBox *box, const char *field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            vh::ui::runGuarded([&] { SetCustomerField(field, vh::db::Value(on ? "Y" : "N")); });
        });
    };
    flag(cbUseEt, "USE_ET");
    flag(cbEdNumD, "ED_NUM_D");
    connect(seSort, &QSpinBox::valueChanged, this,
            [this](int v) { vh::ui::runGuarded([&] { SetCustomerField("SORT", vh::db::Value(v)); }); });
    connect(seCreditDays, &QSpinBox::valueChanged, this,
            [this](int v) { vh::ui::runGuarded([&] { SetCustomerField("CREDIT_DAYS", vh::db::Value(v)); }); });
    connect(cbMillPermission, &QComboBox::currentIndexChanged, this, [this](int v) {
        // ShowCustomer sets -1 when there is no permission to show; that means no choice and must
        // not be stored.
        if (v >= 0)
            vh::ui::runGuarded([&] { SetCustomerField("MILL_PERMISSION", vh::db::Value(v)); });
    });
    connect(edCreditLimit, &vh::ui::TCurrencyEdit::valueChanged, this, guarded([this] {
                SetCustomerField("CREDIT_LIMIT", vh::db::Value(static_cast<double>(edCreditLimit->value())));
            }));
    // The flag belongs to the COMPANY row, so it bypasses SetCustomerField and needs its own
    // checks for filling and for a missing row. Only the first change calls edit; toggling again
    // before saving just sets the field once more.
    connect(cbCompany, &QCheckBox::toggled, this, [this](bool on) {
        if (FShowing || !Company.active() || Company.isEmpty())
            return;
        vh::ui::runGuarded([&] {
            if (Company.state() == vh::db::DataSetState::Browse)
                Company.edit();
            Company.fieldByName(QStringLiteral("ISENABLED")).setValue(vh::db::Value(on ? 1 : 0));
        });
    });

    connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
    connect(btCreateKey, &QPushButton::clicked, this, [this] { btCreateKeyClick(); });
    connect(btDeleteKey, &QPushButton::clicked, this, [this] { btDeleteKeyClick(); });
    connect(btWebPass, &QPushButton::clicked, this, [this] { btWebPassClick(); });
}

// Gives 0 both for a null node and for one with no number under IdRole, so a caller can't tell
// these apart.
int32_t TCustF::NodeId(const QTreeWidgetItem *node) { return node ? node->data(0, IdRole).toInt() : 0; }
