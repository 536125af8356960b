// What the design window adds for loading a stored position: the notices of its items in
// production, and letting go of the products of a commercial offer.
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"

#include <QFormLayout>
#include <QLabel>

void TForm2::BuildProductionLabels()
{
    QWidget *general = nbAll->Body();
    Label8 = new QLabel(QStringLiteral("из них в производстве"), general);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9 = new QLabel(general);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label8->hide();
    Label9->hide();
    general->findChild<QFormLayout *>()->addRow(Label8, Label9);
}

void TForm2::UnlinkProducts()
{
    // The product keeps no mark of its own yet: clearing the construction's link is both sides.
    for (TMainFrame *frame : BlockFrames())
        frame->ProductLinks[1] = nullptr;
}
