/*
 * Collects the data of a new profile in one dialog. Fill loads the choice lists from a request,
 * showing the dialog lists the colours from FDM.Colors, and Result copies the state of the widgets
 * into a plain structure. Choices travel back as positions in the lists given to Fill, colours as
 * IDs. FPurposeIds runs parallel to the entries of ComboBox4 and FMainColors to those of SelColor,
 * so each pair has to be refilled together.
 */
#include "catalog/materials/AddProfFrm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a named line edit, with an input mask if one is given. In masks such as "999; " the part
// after the semicolon makes the blank character a space, and text() leaves unfilled blanks out.
QLineEdit *Edit(QWidget *parent, const char *name, const QString &text = QString(), const char *mask = nullptr)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    if (mask) {
        edit->setInputMask(QLatin1String(mask));
        // A click into the blanks after the digits puts the cursor where typing is taken: the mask
        // drops what is typed past them.
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit](int, int now) {
            const int typed = static_cast<int>(edit->text().size());
            // With "12" typed into a three-digit mask, a click at position 3 is moved back to 2.
            // Setting the position emits the signal again, but then now equals typed and the
            // handler stops. A selection is left alone, because setting the cursor would clear it.
            if (now > typed && !edit->hasSelectedText())
                edit->setCursorPosition(typed);
        });
    }
    return edit;
}

QComboBox *Combo(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

QCheckBox *Check(QWidget *parent, const char *name, const char *text)
{
    auto *box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// Kinds 10 to 16 get a suffix and every other value gets none, so a colour of kind 16 named "X" is
// listed as "X - уплотнители".
QString ColorKindSuffix(int sides)
{
    switch (sides) {
    case 10:
        return QStringLiteral(" - доп.");
    case 11:
        return QStringLiteral(" - подоконники");
    case 12:
        return QStringLiteral(" - отливы");
    case 13:
        return QStringLiteral(" - москит. сетки");
    case 14:
        return QStringLiteral(" - водоотл. борт.");
    case 15:
        return QStringLiteral(" - загл. в/о борт");
    case 16:
        return QStringLiteral(" - уплотнители");
    default:
        return QString();
    }
}

// Creates the widgets first, then lays them out and connects them last, so no handler can run
// before the buttons and labels it touches exist. The TDM is kept by reference and must outlive
// the dialog.
TAddProfFrm::TAddProfFrm(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("AddProfFrm"));
    setWindowTitle(QStringLiteral("Добавление нового профиля"));
    ComboBox4 = Combo(this, "ComboBox4");
    LabeledEdit1 = Edit(this, "LabeledEdit1");
    LabeledEdit2 = Edit(this, "LabeledEdit2");
    LabeledEdit3 = Edit(this, "LabeledEdit3", QString(), "999; ");
    LabeledEdit4 = Edit(this, "LabeledEdit4", QString(), "99; ");
    Edit1 = Edit(this, "Edit1", QString(), "99; ");
    Edit2 = Edit(this, "Edit2", QString(), "99; ");
    ComboBox1 = Combo(this, "ComboBox1", {QString(), QStringLiteral("Z"), QStringLiteral("T"), QStringLiteral("L")});
    LabeledEdit5 = Edit(this, "LabeledEdit5");
    LabeledEdit6 = Edit(this, "LabeledEdit6", QStringLiteral("0"));
    LabeledEdit7 = Edit(this, "LabeledEdit7", QStringLiteral("0"));
    ComboBox2 = Combo(this, "ComboBox2", {QStringLiteral("м"), QStringLiteral("шт."), QStringLiteral("кв.м.")});
    ComboBox3 = Combo(this, "ComboBox3");
    Edit3 = Edit(this, "Edit3", QStringLiteral("0"));
    Edit4 = Edit(this, "Edit4");
    cbKProd = Combo(this, "cbKProd");
    CheckBox1 = Check(this, "CheckBox1", "Привязать к текущей системе профилей");
    CheckBox1->setChecked(true);
    CheckBox2 = Check(this, "CheckBox2", "Конструктив");
    CheckBox3 = Check(this, "CheckBox3", "Только ручное");
    CheckBox4 = Check(this, "CheckBox4", "Возможно автомат.");
    // Matches the unticked CheckBox3; from here on ManualOnlyChanged keeps the two in step.
    CheckBox4->setEnabled(false);
    CheckBox5 = Check(this, "CheckBox5", "Печатать в накладной");
    SelColor = new QListWidget(this);
    SelColor->setObjectName(QStringLiteral("SelColor"));
    SelColor->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adds an entry to the context menu of SelColor. Under Qt::ActionsContextMenu the list shows
    // its own actions as the menu, so adding them to the widget is enough.
    const auto action = [this](const QString &text, std::function<void()> run) {
        auto *a = new QAction(text, SelColor);
        connect(a, &QAction::triggered, this, std::move(run));
        SelColor->addAction(a);
    };
    action(QStringLiteral("Выделить основные"), [this] { TickMain(); });
    action(QStringLiteral("Выделить все"), [this] { TickAll(true); });
    action(QStringLiteral("Отменить все"), [this] { TickAll(false); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Тип материала"), ComboBox4);
    form->addRow(QStringLiteral("Артикул"), LabeledEdit1);
    form->addRow(QStringLiteral("Наименование"), LabeledEdit2);
    form->addRow(QStringLiteral("Габариты"), LabeledEdit3);
    auto *formula = new QHBoxLayout;
    for (QLineEdit *e : {LabeledEdit4, Edit1, Edit2})
        formula->addWidget(e);
    form->addRow(QStringLiteral("Фурнитурная формула"), formula);
    form->addRow(QStringLiteral("Z/T"), ComboBox1);
    form->addRow(QStringLiteral("Длина заготовки"), LabeledEdit5);
    auto *allowance = new QGroupBox(QStringLiteral("Коррекция припуска"), this);
    auto *allowanceForm = new QFormLayout(allowance);
    allowanceForm->addRow(QStringLiteral("Сварка"), LabeledEdit6);
    // Kept as a member, unlike the other captions, because PurposeChanged rewrites it for one
    // material type.
    lbTechn = new QLabel(QStringLiteral("Мех."), allowance);
    lbTechn->setObjectName(QStringLiteral("lbTechn"));
    allowanceForm->addRow(lbTechn, LabeledEdit7);
    form->addRow(allowance);
    form->addRow(QStringLiteral("Единицы"), ComboBox2);
    form->addRow(QStringLiteral("Ценовая группа"), ComboBox3);
    form->addRow(QStringLiteral("% отходов"), Edit3);
    form->addRow(QStringLiteral("Дорнмас"), Edit4);
    form->addRow(QStringLiteral("Коэффициенты прод. цен"), cbKProd);
    auto *production = new QGroupBox(QStringLiteral(" Производство "), this);
    auto *productionBox = new QVBoxLayout(production);
    productionBox->addWidget(CheckBox3);
    productionBox->addWidget(CheckBox4);
    auto *store = new QGroupBox(QStringLiteral(" Склад "), this);
    auto *storeBox = new QVBoxLayout(store);
    storeBox->addWidget(CheckBox2);
    storeBox->addWidget(CheckBox5);
    form->addRow(production);
    form->addRow(store);
    form->addRow(CheckBox1);

    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btAdd->setObjectName(QStringLiteral("btAdd"));
    btAdd->setDefault(true);
    // No material type is selected yet; PurposeChanged enables the button once there is one.
    btAdd->setEnabled(false);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btAdd, &QPushButton::clicked, this, &TAddProfFrm::btAddClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, &TAddProfFrm::PurposeChanged);
    connect(CheckBox3, &QCheckBox::toggled, this, &TAddProfFrm::ManualOnlyChanged);

    auto *columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addWidget(SelColor);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btAdd);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

// Replaces the choice lists and sets two of the check boxes; the text fields and the other check
// boxes keep what they hold. Purposes and PurposeIds must have the same order, since a type is
// looked up by its position.
void TAddProfFrm::Fill(const TAddProfRequest &request)
{
    const auto fill = [](QComboBox *box, const TIdTextList &items) {
        box->clear();
        for (const TIdText &item : items)
            box->addItem(item.Text, item.Id);
        // A filled list starts on its first entry. An empty one has index -1, which Result passes
        // on unchanged.
        box->setCurrentIndex(items.isEmpty() ? -1 : 0);
    };
    fill(ComboBox3, request.CostGroups);
    fill(cbKProd, request.SaleCoefficients);
    ComboBox4->clear();
    ComboBox4->addItems(request.Purposes);
    // Adding items to an empty combo box selects the first by itself. Going back to -1 also runs
    // PurposeChanged, which disables btAdd and restores the usual caption of lbTechn.
    ComboBox4->setCurrentIndex(-1); // a type is chosen by the user
    FPurposeIds = request.PurposeIds;
    CheckBox2->setChecked(request.Construct);
    CheckBox5->setChecked(request.PrintInInvoice);
}

void TAddProfFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Rebuilds the colour list at every show, so ticks from an earlier use are dropped in favour of
// the defaults. With the data set closed the list stays empty, and btAddClick then refuses to
// close the dialog.
void TAddProfFrm::FormShow()
{
    SelColor->clear();
    FMainColors.clear();
    vh::db::DataSet &colors = FDM.Colors;
    if (!colors.active())
        return;
    const auto field = [&colors](const char *name) { return colors.fieldByName(QLatin1String(name)).index(); };
    // The column positions are looked up once here and reused for every row.
    const int id = field("ID"), descr = field("DESCR"), sides = field("SIDES"), used = field("USED");
    for (int row = 0; row < colors.recordCount(); ++row) {
        // Passing SelColor as the parent appends the item, so the list order is the row order of
        // the data set.
        auto *item = new QListWidgetItem(
            colors.valueAt(row, descr).asString() + ColorKindSuffix(colors.valueAt(row, sides).asInt()), SelColor);
        // Result reads the colour's ID back from this role; the visible text carries a suffix and
        // can't serve as a key.
        item->setData(Qt::UserRole, colors.valueAt(row, id).asInt());
        const bool main = colors.valueAt(row, used).asString() == QLatin1String("Y");
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The state is set for unticked colours too: an item without a check state shows no box at
        // all.
        item->setCheckState(main ? Qt::Checked : Qt::Unchecked);
        FMainColors << main;
    }
}

// Puts the ticks back to the defaults noted by FormShow and discards the user's own. If USED was
// Y, N, Y for three rows, the first and third end up ticked whatever was ticked before. An index
// past the end of FMainColors would count as not main.
void TAddProfFrm::TickMain()
{
    for (int i = 0; i < SelColor->count(); ++i)
        SelColor->item(i)->setCheckState(FMainColors.value(i) ? Qt::Checked : Qt::Unchecked);
}

void TAddProfFrm::TickAll(bool ticked)
{
    for (int i = 0; i < SelColor->count(); ++i)
        SelColor->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Runs on each change of ComboBox4, including the changes made by Fill. An index of -1 disables
// btAdd and is tested before the ID is looked up. Only the type with the ID "OTLV" gives the
// second allowance field another caption; the field and its value stay the same.
void TAddProfFrm::PurposeChanged()
{
    const int index = ComboBox4->currentIndex();
    btAdd->setEnabled(index >= 0);
    const bool sill = index >= 0 && FPurposeIds.value(index) == QLatin1String("OTLV");
    lbTechn->setText(sill ? QStringLiteral("Фикс. часть ширины") : QStringLiteral("Мех."));
}

// CheckBox4 can be changed only while CheckBox3 is ticked, and each new tick of CheckBox3 starts
// it off unticked.
void TAddProfFrm::ManualOnlyChanged()
{
    CheckBox4->setEnabled(CheckBox3->isChecked());
    if (CheckBox3->isChecked())
        CheckBox4->setChecked(false);
}

// Checks only the colours: the material type needs no test, as btAdd is disabled without one.
// After the message the dialog stays open with all entries kept.
void TAddProfFrm::btAddClick()
{
    if (Result().ColorIds.isEmpty()) {
        AppMessageBox(QStringLiteral("Необходимо выбрать хотя бы один цвет"), vh::ui::MbIconError);
        return;
    }
    accept();
}

// Reads the widgets without changing them, so it can be called at any time, as btAddClick does
// before the dialog closes. Texts are passed on as typed, with no conversion to numbers or check
// for emptiness, which leaves both to the caller.
TAddProfResult TAddProfFrm::Result() const
{
    TAddProfResult r;
    r.Art = LabeledEdit1->text();
    r.Descr = LabeledEdit2->text();
    r.Gabar = LabeledEdit3->text();
    r.W1 = LabeledEdit4->text();
    r.W2 = Edit1->text();
    r.W3 = Edit2->text();
    r.ZagLen = LabeledEdit5->text();
    r.Burn = LabeledEdit6->text();
    r.Techn = LabeledEdit7->text();
    r.Norm = Edit3->text();
    r.Dorm = Edit4->text();
    // Index 0 is the blank entry, so Z, T and L are 1, 2 and 3.
    r.ZtIndex = ComboBox1->currentIndex();
    r.ZtText = ComboBox1->currentText();
    r.UnitsIndex = ComboBox2->currentIndex();
    r.CostGroupIndex = ComboBox3->currentIndex();
    r.SaleCoefficientIndex = cbKProd->currentIndex();
    // This is a position in the Purposes given to Fill, not an ID; the two other list choices
    // above work the same way.
    r.PurposeIndex = ComboBox4->currentIndex();
    r.BindToSystem = CheckBox1->isChecked();
    r.Construct = CheckBox2->isChecked();
    r.ManualOnly = CheckBox3->isChecked();
    r.AutoPossible = CheckBox4->isChecked();
    r.PrintInInvoice = CheckBox5->isChecked();
    // IDs are gathered in list order, whatever order the user ticked them in.
    for (int i = 0; i < SelColor->count(); ++i)
        if (SelColor->item(i)->checkState() == Qt::Checked)
            r.ColorIds << SelColor->item(i)->data(Qt::UserRole).toInt();
    return r;
}
