/*
 * Asks for a glazing bead and a gasket through two combo boxes filled from PROFILE. The lists are
 * read once, in the constructor, so later changes of the table do not reach an existing dialog.
 * Result reads the current choice straight from the boxes.
 */
#include "catalog/materials/ShtapFrm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/DialogParts.h"
#include "platform/db/Statement.h"

#include <QComboBox>
#include <QFormLayout>

TShtapFrm::TShtapFrm(TDM &dm, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShtapFrm"));
    setWindowTitle(QStringLiteral("Штапик"));
    edShtp = new QComboBox(this);
    edShtp->setObjectName(QStringLiteral("edShtp"));
    edUplt = new QComboBox(this);
    edUplt->setObjectName(QStringLiteral("edUplt"));
    // Nothing is chosen until the user chooses.
    edShtp->addItem(QString());
    // The first item added to an empty combo box becomes current, so this blank one with ID 0 is
    // what Result reports while no gasket is chosen.
    edUplt->addItem(QString(), 0);
    vh::db::Statement beads(dm.TrR,
                            QStringLiteral("select distinct DESCR from PROFILE where PURP = 'SHTP' order by DESCR"));
    beads.execute();
    while (beads.fetch())
        edShtp->addItem(beads.value(0).asString());
    // Unlike the beads, gaskets are listed per profile with the colour in brackets, because the
    // answer carries a PROFILE ID; without a colour the brackets stay empty.
    vh::db::Statement seals(dm.TrR, QStringLiteral("select P.ID, P.DESCR || ' (' || coalesce(C.DESCR, '') || ')'\n"
                                                   "from PROFILE P left join COLORS C on C.ID = P.COLOR_ID\n"
                                                   "where P.PURP in ('UPLT', 'UPLS') order by P.DESCR, C.DESCR"));
    seals.execute();
    while (seals.fetch())
        edUplt->addItem(seals.value(1).asString(), seals.value(0).asInt());
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Штапик"), edShtp);
    form->addRow(QStringLiteral("Уплотнение"), edUplt);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this, btOK, btCancel));
}

TShtapResult TShtapFrm::Result() const
{
    return {edUplt->currentText(), edUplt->currentData().toInt(), edShtp->currentText()};
}
