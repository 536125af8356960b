/*
 * Wraps the button frame in a dialog limited to its plug-in page. Prepare sets it up for one type
 * and can be called again for another.
 */
#include "designer/ui/dialogs/buttons/SetTemplDekorFrm.h"

#include <QTabWidget>
#include <QVBoxLayout>

TSetTemplDekorFrm::TSetTemplDekorFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetTemplDekorFrm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GmtrFrame1 = new TGmtrFrame(this);
    GmtrFrame1->setObjectName(QStringLiteral("GmtrFrame1"));
    layout->addWidget(GmtrFrame1);
}

void TSetTemplDekorFrm::Prepare(TGmtrFrame::THandler handler, int32_t type)
{
    // Loading hides and redresses buttons but does not raise them, so one left down earlier is
    // raised here.
    GmtrFrame1->UnpressAll();
    GmtrFrame1->PageControl1->setTabVisible(0, false);
    GmtrFrame1->PageControl1->setCurrentIndex(1);
    GmtrFrame1->LoadDecorButtons(std::move(handler), type);
    setWindowTitle(type == 1   ? QStringLiteral("Выбор шаблона декора")
                   : type == 2 ? QStringLiteral("Выбор шаблона шпроса")
                               : QString());
}
