#pragma once
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/SetOrdPrmFrm.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

// What a manager types into the form of a new order.
struct NewOrderEntry {
    QString Number;
    QString Dealer = QStringLiteral("Окна-Сервис");
    QString Customer;
    int PvcWindows = 0;
    int WoodWindows = 0;
    int StageParameter = 1; // what is promised for each parameter of the stage
};

// Queues the form of a new order as the manager fills and confirms it with its OK button: the
// number, the dealer, made and shipped today, the windows per material and, through "...", every
// stage parameter the form asks for. The form must accept what was typed.
inline void answerNewOrderForm(vh::ui::ScriptedUi &ui, const NewOrderEntry &entry)
{
    ui.answerModal(vh::ui::mrOk, [entry](QObject *object) {
        auto *form = qobject_cast<TFNewOrder2Full *>(object);
        ASSERT_TRUE(form);
        form->teNumber->setText(entry.Number);
        form->CBDealer->setCurrentIndex(form->CBDealer->findText(entry.Dealer));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        form->DB1->setText(today);
        form->DB2->setText(today);
        form->edFIO->setText(entry.Customer);
        for (int row = 0; row < form->gdWStg->rowCount(); ++row) {
            const QString material = form->gdWStg->item(row, 0)->data(Qt::UserRole).toString();
            const int count = material == QLatin1String("P")   ? entry.PvcWindows
                              : material == QLatin1String("W") ? entry.WoodWindows
                                                               : 0;
            form->gdWStg->item(row, 1)->setText(QString::number(count));
        }
        form->cxButton1->click();
        form->BSave->click();
        EXPECT_EQ(form->result(), QDialog::Accepted) << "the order form refused what was typed";
    });
    // "...": every parameter of the stage entered.
    ui.answerModal(vh::ui::mrOk, [value = QString::number(entry.StageParameter)](QObject *object) {
        auto *parameters = qobject_cast<TSetOrdPrmFrm *>(object);
        ASSERT_TRUE(parameters);
        for (QTreeWidgetItemIterator it(parameters->Insp); *it; ++it)
            if ((*it)->flags() & Qt::ItemIsEditable) {
                (*it)->setText(1, value);
                parameters->InspEdited(*it); // what the editor reports when it closes
            }
        parameters->cxButton1->click();
    });
}
