/*
 * Edits the customer data of an offer, with two ways to a category: clicking the tree, or typing a
 * name that rebuilds the tree around the search text. Both ways end in ShowCategory, which sets
 * FCustomer and FActive and fills the contact fields. Because each way also updates the other's
 * widget, FQuiet and the signal blockers keep them from triggering one another. The tree items
 * refer to nodes owned by FTree, so tree and items are replaced together in FillTree. OK closes
 * the dialog only for an active category.
 */
#include "designer/orders/forms/CustInfoFrm.h"

#include "designer/data/ModulePlugIns.h"
#include "designer/orders/forms/CategoryTreeItems.h"
#include "designer/orders/forms/CommOrdInfoFrm.h"
#include "designer/orders/forms/DialogButtons.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/UiHandler.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

const QColor TCustInfoFrm::NoMatchColor(255, 128, 128);

TCustInfoFrm::TCustInfoFrm(QWidget *parent, vh::db::Transaction &read, TModulePlugIns *plugIns)
    : QDialog(parent), FCategories(read), FPlugIns(plugIns)
{
    setObjectName(QStringLiteral("CustInfoFrm"));
    setWindowTitle(QStringLiteral("Информация о заказчике"));
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    edNumber = named(new QLineEdit(this), "edNumber");
    edNumber->setMaxLength(15);
    edDealerName = named(new QLineEdit(this), "edDealerName");
    tvDealers = named(new QTreeWidget(this), "tvDealers");
    tvDealers->setHeaderHidden(true);
    tvDealers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDealers->setSelectionBehavior(QAbstractItemView::SelectRows);
    edKont = named(new QLineEdit(this), "edKont");
    edPhone = named(new QLineEdit(this), "edPhone");
    edAddress = named(new QLineEdit(this), "edAddress");
    edDate = named(new QDateEdit(this), "edDate");
    edDate->setCalendarPopup(true);
    edDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    pnAddress = named(new QWidget(this), "pnAddress");
    btOtherInf = named(new QPushButton(QStringLiteral("..."), this), "btOtherInf");

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Коммерческое предложение №"), edNumber);
    layout->addRow(QStringLiteral("Категория заказчика"), edDealerName);
    layout->addRow(tvDealers);
    layout->addRow(QStringLiteral("Контактное лицо "), edKont);
    layout->addRow(QStringLiteral("Контактный телефон"), edPhone);
    layout->addRow(QStringLiteral("Адрес доставки"), edAddress);
    layout->addRow(pnAddress);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(edDate);
    dateRow->addWidget(btOtherInf);
    layout->addRow(QStringLiteral("Дата"), dateRow);
    const TDialogButtons buttons =
        AddDialogButtons(*this, *layout, QStringLiteral("btOK"), QStringLiteral("OK"), QStringLiteral("btCancel"));
    btOK = buttons.ok;
    btCancel = buttons.cancel;
    // OK is checked before the dialog closes.
    disconnect(btOK, nullptr, this, nullptr);
    connect(btOK, &QPushButton::clicked, this, &TCustInfoFrm::btOKClick);
    connect(tvDealers, &QTreeWidget::itemDoubleClicked, this, &TCustInfoFrm::btOKClick);
    connect(tvDealers, &QTreeWidget::currentItemChanged, this, &TCustInfoFrm::tvDealersChange);
    connect(edDealerName, &QLineEdit::textChanged, this, &TCustInfoFrm::edDealerNamePropertiesChange);
    connect(btOtherInf, &QPushButton::clicked, this, &TCustInfoFrm::btOtherInfClick);

    // The row shows only if a module attached itself to the panel; with no plug-ins the test stops
    // at the null pointer and the panel stays hidden.
    pnAddress->setVisible(FPlugIns && FPlugIns->AttachToForm(this, QStringLiteral("TFNewOrder2Full"),
                                                             QStringLiteral("pnAddress"), QStringLiteral("pnAddress")));
    edDate->setDate(QDate::currentDate());
    // FillTree blocks the tree's signals, so the contact fields start empty although the handlers
    // are already connected.
    FillTree(QString());
}

TCustInfoFrm::~TCustInfoFrm()
{
    // Runs before the QDialog base deletes the child widgets, so pnAddress still exists while the
    // module detaches. It is called whether or not the attachment succeeded.
    if (FPlugIns)
        FPlugIns->DetachFromForm(this);
}

void TCustInfoFrm::FillTree(const QString &search)
{
    // Assigning FTree frees the old nodes while the old items still refer to them. With signals
    // blocked, no handler can read such an item before ShowCategoryTree has refilled the widget.
    const QSignalBlocker quiet(tvDealers);
    FTree = FCategories.BuildTree(search);
    ShowCategoryTree(*tvDealers, *FTree);
}

void TCustInfoFrm::SetCustomer(int32_t id)
{
    // Stored first, so GetCustomer returns the id even if the tree lacks it. If a node is found
    // and its item was not current yet, tvDealersChange runs and overwrites address, phone and
    // contact with the category's own; texts of the offer must therefore be set after this call.
    FCustomer = id;
    if (TCategoryNode *node = TCustomerCategories::FindId(*FTree, id))
        tvDealers->setCurrentItem(CategoryItemOf(*tvDealers, node));
}

void TCustInfoFrm::ShowCategory(const TCategoryNode &node)
{
    FCustomer = node.Id.value_or(-1);
    // Stays false for a node without an Id and for a category without details; the contact fields
    // then keep their texts.
    FActive = false;
    if (!node.Id)
        return;
    if (const std::optional<TCategoryDetails> details = FCategories.Details(*node.Id)) {
        FActive = details->Active;
        edAddress->setText(details->Address);
        edPhone->setText(details->Phone);
        edKont->setText(details->Person);
    }
}

void TCustInfoFrm::SetDealerNameQuietly(const QString &text)
{
    // textChanged is emitted inside setText, so the flag covers exactly this one change. Without
    // it, picking a tree item would start a search and rebuild the tree under the user's
    // selection.
    FQuiet = true;
    edDealerName->setText(text);
    FQuiet = false;
}

void TCustInfoFrm::tvDealersChange()
{
    const TCategoryNode *node = CategoryNodeOf(tvDealers->currentItem());
    if (!node)
        return;
    ShowCategory(*node);
    SetDealerNameQuietly(node->Text);
    // A default palette removes the colour left by an earlier search without a match.
    edDealerName->setPalette(QPalette());
}

void TCustInfoFrm::edDealerNamePropertiesChange()
{
    if (FQuiet)
        return;
    const QString text = edDealerName->text().toLower();
    FillTree(text);
    if (TCategoryNode *found = TCustomerCategories::FindFirst(*FTree, text)) {
        {
            // ShowCategory is called directly below. An unblocked signal would also run
            // tvDealersChange, which replaces the half-typed text with the full name of the node.
            const QSignalBlocker quiet(tvDealers);
            tvDealers->setCurrentItem(CategoryItemOf(*tvDealers, found));
        }
        ShowCategory(*found);
        edDealerName->setPalette(QPalette());
        return;
    }
    {
        // After a failed search nothing may stay current, or OK would accept a category that the
        // typed text does not name.
        const QSignalBlocker quiet(tvDealers);
        tvDealers->setCurrentItem(nullptr);
        tvDealers->clearSelection();
    }
    FCustomer = -1;
    FActive = false;
    // With the whole text selected, the next key replaces the failed search.
    edDealerName->selectAll();
    QPalette palette;
    // An emptied field is no failed search and keeps its normal colour.
    if (!text.isEmpty())
        palette.setColor(QPalette::Base, NoMatchColor);
    edDealerName->setPalette(palette);
}

void TCustInfoFrm::btOtherInfClick()
{
    TCommOrdInfoFrm dialog(this);
    // The date lives in FMakeDate between openings; today is only a proposal and is stored only if
    // the inner dialog ends with OK.
    dialog.SetMakeDate(FMakeDate.isValid() ? FMakeDate : QDate::currentDate());
    if (vh::ui::showModal(&dialog) == vh::ui::mrOk)
        FMakeDate = dialog.GetMakeDate();
}

void TCustInfoFrm::btOKClick()
{
    const TCategoryNode *node = CategoryNodeOf(tvDealers->currentItem());
    // A node with an Id while FCustomer is -1 means that ShowCategory has not run for it, which
    // counts as no choice. A node without an Id passes here and gets the message at the end.
    if (!node || (FCustomer == -1 && node->Id)) {
        ShowMsg(QStringLiteral("Выберите категорию заказчика!"), vh::ui::MbIconError);
        return;
    }
    // Must be quiet: a search started here would replace FTree, and node, read again on the next
    // line, would point to freed memory.
    SetDealerNameQuietly(node->Text);
    if (node->Id && FActive) {
        done(vh::ui::mrOk);
        return;
    }
    ShowMsg(QStringLiteral("Выбрана неактивная категория."), vh::ui::MbIconError);
}
