// The settings dialog's general page: the user's firm data, report options, currency and
// default customers, and the glass tone of the print page.
#include "designer/ui/PropFrm.h"

#include "designer/data/OVBase.h"
#include "designer/orders/forms/CustCreate.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// Builds the controls for the user's own data and moves their values between the widgets and the
// Settings document. BuildGeneralPage and BuildPrintPage must have run before ReadGeneralPage or
// StoreGeneralPage, which use the widgets unchecked. Text fields take their attribute name from
// the widget's object name, while the report options get theirs from a table. A default customer
// lives in three places that change together: the id in DilIds, the name in lbDil and the caption
// of a button in CalcButtons. Edits mostly reach EnableApply through widget signals, and storing
// here changes only the document.
const QString NotSet = QStringLiteral("не настроен");

// The report options' attributes with their boxes, in the order they are written.
struct TCheckAttribute {
    const char *Name;
    // A pointer to member, because the table exists before any dialog does; this->*Box then gives
    // the box of the dialog at hand.
    QCheckBox *TPropFrm::*Box;
};
// The attribute names differ from the object names for two of the three boxes, so they cannot be
// taken from objectName() as the text fields' names are.
const TCheckAttribute ReportChecks[] = {{"BlackWhite", &TPropFrm::BlackWhite},
                                        {"ShowStvorNum", &TPropFrm::chBoxViewStvor},
                                        {"RepGrouping", &TPropFrm::chBoxGrouping}};

// Reading compares with "Y" exactly, so a present attribute with other text unchecks the box.
QString yesNo(const QCheckBox *box) { return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

void TPropFrm::BuildGeneralPage(QWidget *page)
{
    auto *form = new QFormLayout(page);
    const auto edit = [&](const char *name, const QString &caption) {
        auto *e = new QLineEdit(page);
        // For these fields the object name is also the attribute name that ReadGeneralPage and
        // StoreGeneralPage use. Renaming a widget would lose the value stored under the old name.
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(320);
        form->addRow(caption, e);
        return e;
    };
    Firm = edit("Firm", QStringLiteral("Название"));
    Adr = edit("Adr", QStringLiteral("Адрес"));
    Phone = edit("Phone", QStringLiteral("Тел/факс"));
    Family = edit("Family", QStringLiteral("Контактное лицо"));

    LogoPath = new QLineEdit(page);
    LogoPath->setObjectName(QStringLiteral("LogoPath"));
    btLogo = new QPushButton(QStringLiteral("..."), page);
    btLogo->setObjectName(QStringLiteral("cxButtonEdit1"));
    btLogo->setFixedWidth(30);
    imLogo = new QLabel(page);
    imLogo->setObjectName(QStringLiteral("imLogo"));
    imLogo->setFixedSize(96, 64);
    imLogo->setAlignment(Qt::AlignCenter);
    imLogo->setFrameShape(QFrame::StyledPanel);
    auto *logo = new QHBoxLayout;
    logo->addWidget(LogoPath);
    logo->addWidget(btLogo);
    logo->addWidget(imLogo);
    form->addRow(QStringLiteral("Логотип"), logo);

    Currency = new QComboBox(page);
    Currency->setObjectName(QStringLiteral("Currency"));
    form->addRow(QStringLiteral("Валюта"), Currency);

    const auto check = [&](const char *name, const QString &caption, bool checked) {
        auto *box = new QCheckBox(caption, page);
        box->setObjectName(QLatin1String(name));
        // The initial state is set before the signal is connected, so building the page does not
        // count as an edit.
        box->setChecked(checked);
        form->addRow(box);
        connect(box, &QCheckBox::toggled, this, &TPropFrm::EnableApply);
        return box;
    };
    BlackWhite = check("BlackWhite", QStringLiteral("Черно-белые отчеты"), false);
    chBoxViewStvor = check("chBoxViewStvor", QStringLiteral("Показывать номера с-пакетов"), false);
    chBoxGrouping = check("chBoxGrouping", QStringLiteral("Группировать"), true);
    HandPrice = check("HandPrice", QStringLiteral("Ручной расчет цены"), false);

    auto *customers = new QGroupBox(QStringLiteral("Заказчики по умолчанию:"), page);
    auto *rows = new QFormLayout(customers);
    for (int i = 0; i < 3; ++i) {
        lbDil[size_t(i)] = new QLabel(customers);
        lbDil[size_t(i)]->setObjectName(QStringLiteral("lbDil%1").arg(i + 1));
        lbDil[size_t(i)]->setMinimumWidth(240);
        btDil[size_t(i)] = new QPushButton(QStringLiteral("..."), customers);
        btDil[size_t(i)]->setObjectName(QStringLiteral("btDil%1").arg(i + 1));
        btDil[size_t(i)]->setFixedWidth(30);
        auto *row = new QHBoxLayout;
        row->addWidget(lbDil[size_t(i)], 1);
        row->addWidget(btDil[size_t(i)]);
        rows->addRow(QStringLiteral("Заказчик %1").arg(i + 1), row);
        // i is captured by value because the click comes long after the loop has ended. The slots
        // count from 0, the object names and captions from 1: slot 0 is btDil1.
        connect(btDil[size_t(i)], &QPushButton::clicked, this, [this, i] { PickCustomer(i); });
    }
    form->addRow(customers);

    // The telephone and the contact person leave "Применить" as it is.
    for (QLineEdit *e : {Firm, Adr, LogoPath})
        connect(e, &QLineEdit::textChanged, this, &TPropFrm::EnableApply);
    connect(Currency, &QComboBox::currentIndexChanged, this, &TPropFrm::EnableApply);
    connect(btLogo, &QPushButton::clicked, this, &TPropFrm::cxButtonEdit1PropertiesButtonClick);
}

void TPropFrm::BuildPrintPage(QWidget *page)
{
    auto *form = new QFormLayout(page);
    cxComboBox7 = new QComboBox(page);
    cxComboBox7->setObjectName(QStringLiteral("cxComboBox7"));
    // The position in this list is what GlassTone stores (0 lighter, 1 standard, 2 darker), so
    // reordering the entries would change the meaning of saved files.
    cxComboBox7->addItems({QStringLiteral("светлее"), QStringLiteral("стандартный"), QStringLiteral("темнее")});
    cxComboBox7->setCurrentIndex(1);
    form->addRow(QStringLiteral("Оттенки стекла, %"), cxComboBox7);
    connect(cxComboBox7, &QComboBox::currentIndexChanged, this, &TPropFrm::EnableApply);
    BuildPrintLists(form, page);
}

// Fills the page from the document with the widgets' signals on, so a value that differs from the
// one shown also calls EnableApply through the connected controls.
void TPropFrm::ReadGeneralPage()
{
    for (QLineEdit *e : {Adr, Phone, Family, Firm, LogoPath}) {
        // A fresh text for each field, so that nothing carries over from the field before.
        QString text;
        Settings.GetUsrsText(e->objectName(), text);
        e->setText(text);
    }
    ReadCustomers();
    QString text;
    // An option missing from the document leaves its box as it stands, which after creation is the
    // state given in BuildGeneralPage.
    for (const TCheckAttribute &c : ReportChecks)
        if (Settings.GetUsrsText(QLatin1String(c.Name), text))
            (this->*c.Box)->setChecked(text == QLatin1String("Y"));
    if (Settings.GetUsrsText(QStringLiteral("GlassTone"), text)) {
        bool number = false;
        const int tone = text.toInt(&number);
        // Only an index the list has is accepted: "2" selects the third entry, while "3", "-1" or
        // a text that is no number falls back to 1, the standard tone.
        cxComboBox7->setCurrentIndex(number && tone >= 0 && tone < cxComboBox7->count() ? tone : 1);
    }
    if (Settings.GetUsrsText(QStringLiteral("HandPrice"), text))
        HandPrice->setChecked(text == QLatin1String("Y"));
    // text still holds an earlier attribute here, and the result of the next call is not checked,
    // so it is emptied first.
    text.clear();
    Settings.GetUsrsText(QStringLiteral("Currency"), text);
    const int currency = Currency->findData(text);
    // An id that is not in the list keeps the current choice instead of clearing it.
    if (currency >= 0)
        Currency->setCurrentIndex(currency);
    // A picture that cannot be decoded is passed over silently during a fill; the message is kept
    // for a file the user has just picked.
    ShowLogo(false);
}

// Resets the main window's captions first, then looks each stored id up in the base. A slot whose
// attribute is missing or whose customer is not found ends with an empty label and id 0.
void TPropFrm::ReadCustomers()
{
    for (int i = 0; i < 3; ++i)
        SetCustomerButton(i, NotSet);
    for (int i = 0; i < 3; ++i) {
        lbDil[size_t(i)]->clear();
        DilIds[size_t(i)] = 0;
        QString text;
        if (!Settings.GetUsrsText(QStringLiteral("Dil%1").arg(i + 1), text))
            continue;
        const auto id = static_cast<int32_t>(vh::text::leadingInt(text));
        QString name;
        // Without the data module no customer can be confirmed, so the slot stays empty. The
        // label, id and button are set together only after a successful lookup.
        if (OVBase && OVBase->CustomerExists(id, name)) {
            lbDil[size_t(i)]->setText(name);
            DilIds[size_t(i)] = id;
            SetCustomerButton(i, name);
        }
    }
}

void TPropFrm::StoreGeneralPage()
{
    for (QLineEdit *e : {Adr, Phone, Family, Firm, LogoPath})
        Settings.SetUsrsText(e->objectName(), e->text());
    // An empty slot is written as "0", so a customer the user has removed does not come back with
    // the next fill.
    for (int i = 0; i < 3; ++i)
        Settings.SetUsrsText(QStringLiteral("Dil%1").arg(i + 1), QString::number(DilIds[size_t(i)]));
    // With nothing chosen an empty text is stored instead of the "STU" that GetCurrencyId would
    // return, which keeps "no choice" apart from a chosen conventional unit.
    Settings.SetUsrsText(QStringLiteral("Currency"), Currency->currentIndex() < 0 ? QString() : GetCurrencyId());
    for (const TCheckAttribute &c : ReportChecks)
        Settings.SetUsrsText(QLatin1String(c.Name), yesNo(this->*c.Box));
    Settings.SetUsrsText(QStringLiteral("GlassTone"), QString::number(cxComboBox7->currentIndex()));
    Settings.SetUsrsText(QStringLiteral("HandPrice"), yesNo(HandPrice));
}

void TPropFrm::SetCalcButtons(const std::array<QAbstractButton *, 3> &buttons)
{
    CalcButtons = buttons;
    // The id decides, not the label's text: a slot with id 0 shows the "not set" caption.
    for (int i = 0; i < 3; ++i)
        SetCustomerButton(i, DilIds[size_t(i)] != 0 ? lbDil[size_t(i)]->text() : NotSet);
}

void TPropFrm::SetCustomerButton(int index, const QString &caption)
{
    // The slots are null until SetCalcButtons has run, and fills may come earlier, so a missing
    // button is skipped.
    if (QAbstractButton *button = CalcButtons[size_t(index)])
        button->setText(caption);
}

// Opens the customer dialog on the slot's present customer. Cancelling leaves the slot untouched;
// without the data module nothing opens.
void TPropFrm::PickCustomer(int index)
{
    if (!OVBase)
        return;
    TfmCustCreate dialog(this, OVBase->Tr1, {});
    dialog.SelectCategory(DilIds[size_t(index)]);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    QString name;
    const int32_t id = dialog.GetSelection(name);
    // Id 0 means no customer, so a name that came with it is dropped and the slot is emptied.
    if (id == 0)
        name.clear();
    DilIds[size_t(index)] = id;
    lbDil[size_t(index)]->setText(name);
    SetCustomerButton(index, name);
    // Called directly because neither the label nor DilIds has a change signal connected to it.
    EnableApply();
}

// Clears the preview first, so an empty path, a missing file or an undecodable one leaves it
// blank. Only the undecodable file is reported, and only when reportFailure is set.
void TPropFrm::ShowLogo(bool reportFailure)
{
    imLogo->clear();
    const QString path = LogoPath->text();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QPixmap picture(path);
    if (picture.isNull()) {
        if (reportFailure)
            ShowMsg(QStringLiteral("Не удалось загрузить рисунок %1").arg(path), vh::ui::MbIconError);
        return;
    }
    // The picture is fitted into the 96 by 64 label with its proportions kept: 960 by 320 becomes
    // 96 by 32, and 200 by 400 becomes 32 by 64.
    imLogo->setPixmap(picture.scaled(imLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TPropFrm::cxButtonEdit1PropertiesButtonClick()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Рисунки (*.png *.jpg *.jpeg *.bmp *.gif)"), QStringLiteral("Все файлы (*)")});
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    // The path goes into the box first because ShowLogo reads it from there; the change of text
    // also enables "Применить".
    LogoPath->setText(dialog.selectedFiles().first());
    ShowLogo(true);
}
