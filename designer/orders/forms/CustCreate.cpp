/*
 * Lets the user pick a customer category from a tree that the constructor builds once, and
 * optionally a mark-up. Each change of the current tree item reloads that category's details into
 * the public texts and into FSelected and FActive, the state that the OK check reads. A caller
 * constructs the dialog, may preselect with SelectCategory, and takes the result from GetSelection
 * after OK. The mark-up field corrects itself while it is being typed.
 */
#include "designer/orders/forms/CustCreate.h"

#include "designer/orders/forms/CategoryTreeItems.h"
#include "designer/orders/forms/DialogButtons.h"
#include "designer/orders/offers/OfferLists.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

TfmCustCreate::TfmCustCreate(QWidget *parent, vh::db::Transaction &read, const TMarkupChoice &markup)
    : QDialog(parent), FCategories(read), FMarkup(markup)
{
    setObjectName(QStringLiteral("fmCustCreate"));
    setWindowTitle(QStringLiteral("Создание коммерческого предложения"));
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    edDealerName = named(new QLineEdit(this), "edDealerName");
    edDealerName->setReadOnly(true);
    tvDealers = named(new QTreeWidget(this), "tvDealers");
    tvDealers->setHeaderHidden(true);
    tvDealers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edNacen = named(new QLineEdit(this), "edNacen");
    // Digits, then optionally a point or a comma with at most two decimals: "12,5" and "7.25" can
    // be typed, "1.234" cannot. The empty text passes too.
    edNacen->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*([.,]\\d{0,2})?")), edNacen));

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Категория заказчика"), edDealerName);
    layout->addRow(tvDealers);
    layout->addRow(QStringLiteral("Наценка, %"), edNacen);
    const TDialogButtons buttons =
        AddDialogButtons(*this, *layout, QStringLiteral("btOK"), QStringLiteral("OK"), QStringLiteral("btCancel"));
    btOK = buttons.ok;
    btCancel = buttons.cancel;
    // OK is checked before the dialog closes.
    disconnect(btOK, nullptr, this, nullptr);
    connect(btOK, &QPushButton::clicked, this, &TfmCustCreate::btOKClick);
    connect(tvDealers, &QTreeWidget::itemDoubleClicked, this, &TfmCustCreate::btOKClick);
    connect(tvDealers, &QTreeWidget::currentItemChanged, this, &TfmCustCreate::tvDealersChange);

    FTree = FCategories.BuildTree(QString());
    {
        // tvDealersChange is already connected, so an item made current during the fill would
        // otherwise start a details query.
        const QSignalBlocker quiet(tvDealers);
        ShowCategoryTree(*tvDealers, *FTree);
    }
    edNacen->setText(FormatMoney(FMarkup.Current));
    layout->setRowVisible(edNacen, FMarkup.Changeable);
    // Connected after the first setText, so the mark-up handed in is shown as it is and only later
    // edits are clamped.
    connect(edNacen, &QLineEdit::textChanged, this, &TfmCustCreate::edNacenPropertiesChange);
}

void TfmCustCreate::SelectCategory(int32_t id)
{
    // Kept even when the tree has no such category. btOKClick then sees a value other than -1 and
    // reports an inactive category instead of asking for a choice.
    FSelected = id;
    if (TCategoryNode *node = TCustomerCategories::FindId(*FTree, id))
        tvDealers->setCurrentItem(CategoryItemOf(*tvDealers, node));
}

int32_t TfmCustCreate::GetSelection(QString &name) const
{
    const TCategoryNode *node = CategoryNodeOf(tvDealers->currentItem());
    if (!node || !node->Id)
        return 0;
    name = edDealerName->text();
    return *node->Id;
}

void TfmCustCreate::tvDealersChange()
{
    const TCategoryNode *node = CategoryNodeOf(tvDealers->currentItem());
    if (!node)
        return;
    FSelected = node->Id.value_or(-1);
    // Cleared before the query, so a node without an Id, or one whose details are not found, is
    // refused by OK.
    FActive = false;
    edDealerName->setText(node->Text);
    if (!node->Id)
        return;
    if (const std::optional<TCategoryDetails> details = FCategories.Details(*node->Id)) {
        FActive = details->Active;
        Address = details->Address;
        Phone = details->Phone;
        Person = details->Person;
    }
}

void TfmCustCreate::btOKClick()
{
    const TCategoryNode *node = CategoryNodeOf(tvDealers->currentItem());
    // Only the state with no current item and no requested category gets this message; a current
    // node without an Id falls through to the one below.
    if (!node && FSelected == -1) {
        ShowMsg(QStringLiteral("Выберите категорию заказчика."), vh::ui::MbIconError);
        return;
    }
    if (node && node->Id && FActive) {
        done(vh::ui::mrOk);
        return;
    }
    ShowMsg(QStringLiteral("Выбрана неактивная категория."), vh::ui::MbIconError);
}

void TfmCustCreate::edNacenPropertiesChange()
{
    const double typed = ParseFloat(edNacen->text());
    const double kept = ClampMarkup(typed, FMarkup.Minimum, FMarkup.Maximum);
    // setText runs this handler again; that inner call stops as soon as ClampMarkup returns the
    // value it was given.
    if (kept != typed)
        edNacen->setText(FormatMoney(kept));
}
