/*
 * Runs the choice of a mosquito net over two datasets of the hardware module. The grids are built
 * on MosTypes and MosColors, and a row change in either set calls ShowCurrent, which copies the
 * two current names into the read-only fields. The dialog keeps no copy of the choice: NetId reads
 * the current row of MosColors and the RAL getters read the widgets, so a caller must ask before
 * that dataset moves on or the dialog is destroyed.
 */
#include "designer/ui/dialogs/SetMNetFrm.h"

#include "designer/hardware/FurDM.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TSetMNetFrm::TSetMNetFrm(TFurDM &furDM, QWidget *parent) : QDialog(parent), FFurDM(furDM)
{
    setObjectName(QStringLiteral("SetMNetFrm"));
    setWindowTitle(QStringLiteral("Установка москитной сетки"));
    // The dataset belongs to the module, not to the dialog, and may already be open, so it is
    // opened just when needed and is not closed here.
    if (!furDM.MosTypes.active())
        furDM.MosTypes.open();
    const auto readOnly = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    E_Name = readOnly("E_Name");
    cxGrid1 = NewListGrid(this, "cxGrid1", furDM.MosTypes, QStringLiteral("DESCR"), QStringLiteral("Наименование"));
    E_Col = readOnly("E_Col");
    ch_RAL = new QCheckBox(QStringLiteral("RAL"), this);
    ch_RAL->setObjectName(QStringLiteral("ch_RAL"));
    E_RAL = new TRAL_REN_Fram(furDM, this);
    E_RAL->setObjectName(QStringLiteral("E_RAL"));
    E_RAL->hide();
    cxGrid2 = NewListGrid(this, "cxGrid2", furDM.MosColors, QStringLiteral("COLOR"), QStringLiteral("Цвет"));
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(ch_RAL, &QCheckBox::toggled, this, [this] { ch_RALClick(); });
    connect(&furDM.MosTypes, &vh::db::DataSet::currentRowChanged, this, [this] { ShowCurrent(); });
    connect(&furDM.MosColors, &vh::db::DataSet::currentRowChanged, this, [this] { ShowCurrent(); });
    cxGrid1->installEventFilter(this);
    cxGrid2->installEventFilter(this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Наименование"), this), 0, 0);
    grid->addWidget(E_Name, 1, 0);
    grid->addWidget(cxGrid1, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Цвет"), this), 0, 1);
    grid->addWidget(E_Col, 1, 1);
    // E_RAL shares the grid cell of E_Col. ch_RALClick keeps one of the two visible, and the
    // hide() above makes E_Col the first one shown.
    grid->addWidget(E_RAL, 1, 1);
    grid->addWidget(ch_RAL, 1, 2);
    grid->addWidget(cxGrid2, 2, 1, 1, 2);
    grid->addWidget(btOK, 3, 1);
    grid->addWidget(btCancel, 3, 2);
    // The connections above report later row changes, so the rows that are already current need
    // this call.
    ShowCurrent();
    // FormCreate.
    cxGrid1->setFocus();
}

// Reads the colour row that is current at the moment of the call: with ID 17 in that row it gives
// 17, while a closed or empty MosColors gives -1 without the field being read.
int32_t TSetMNetFrm::NetId() const
{
    const vh::db::QueryDataSet &colors = FFurDM.MosColors;
    return colors.active() && !colors.isEmpty() ? colors.fieldByName(QStringLiteral("ID")).asInteger() : -1;
}

bool TSetMNetFrm::RalChecked() const { return ch_RAL->isChecked(); }

QString TSetMNetFrm::RalColor() const { return E_RAL->GetColor(); }

void TSetMNetFrm::ch_RALClick()
{
    const bool ral = ch_RAL->isChecked();
    E_Col->setVisible(!ral);
    E_RAL->setVisible(ral);
    // The picker's own code is passed back with the system, so a code chosen before the box was
    // cleared is the starting point again.
    if (ral)
        E_RAL->SetColorSystem(QStringLiteral("RAL"), E_RAL->GetColor());
}

void TSetMNetFrm::ShowCurrent()
{
    // A closed or empty dataset gives an empty text, so the name field goes blank and no missing
    // row is read.
    const auto text = [](const vh::db::QueryDataSet &ds, const char *field) {
        return ds.active() && !ds.isEmpty() ? ds.fieldByName(QLatin1String(field)).asString() : QString();
    };
    E_Name->setText(text(FFurDM.MosTypes, "DESCR"));
    E_Col->setText(text(FFurDM.MosColors, "COLOR"));
}

// Enter walks from the types to the colours and then to OK. Returning true consumes the key;
// passed on, it could reach the dialog and press the default button before a colour is chosen.
bool TSetMNetFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cxGrid1) {
                cxGrid2->setFocus();
                return true;
            }
            if (watched == cxGrid2) {
                btOK->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
