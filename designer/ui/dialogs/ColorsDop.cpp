/*
 * Lets the user pick additional colours from lookup lists filled by queries on the base's Tr1
 * transaction. The constructor only prepares the queries and builds the rows; each showing runs
 * FormShow, which binds the profile system, opens the lists and loads Colors into the editors.
 * Material, ProfSys and Colors must therefore be set before the dialog is shown. OK goes the other
 * way, from the editors into Colors and the texts, and closes the dialog only when the required
 * rows are filled.
 */
#include "designer/ui/dialogs/ColorsDop.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "designer/ui/dialogs/LookupEdit.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The colours (id, descr) of the parts of one purpose attached to the system's profiles.
QString AttachedColorsSql(const QString &purpose)
{
    // Goes from the system's profiles (ps) through iron to the attached parts (pp) and on to their
    // colours. The grouping lists a colour shared by several parts once, and a null un_use counts
    // as 0, so such parts stay in. The purpose is put into the text here, while :sys remains a
    // parameter that FormShow binds.
    return QStringLiteral("select cl.id, cl.descr\n"
                          "from profile ps\n"
                          "  join iron on ps.id = iron.prof_id\n"
                          "  join profile pp on pp.id = iron.irn_id\n"
                          "  join colors cl on cl.id = pp.color_id\n"
                          "where ps.sys = :sys and pp.purp = '%1' and coalesce(pp.un_use,0) = 0\n"
                          "group by cl.id, cl.descr\n"
                          "order by cl.descr")
        .arg(purpose);
}

} // namespace

TfmColorsDop::TfmColorsDop(TOVBase &base, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmColorsDop"));
    setWindowTitle(QStringLiteral("Дополнительные цвета"));
    SetUpQuery(qrUplt, base.Tr1, AttachedColorsSql(QStringLiteral("UPLT")));
    SetUpQuery(qrWotl, base.Tr1, AttachedColorsSql(QStringLiteral("WOTL")));
    SetUpQuery(qrWotlRAL, base.Tr1,
               QStringLiteral("select id, descr, name,\n"
                              "  case when name is not null then descr || ' (' || name || ')' else descr end "
                              "full_name\n"
                              "from standart_colors\n"
                              "where syst='RAL'"));
    // The caps are attached to the drip edges, which are attached to the system's profiles.
    SetUpQuery(qrWotlZagl, base.Tr1,
               QStringLiteral("select cl2.id, cl2.descr\n"
                              "from profile ps\n"
                              "  join iron i1 on ps.id = i1.prof_id\n"
                              "  join profile p1 on p1.id = i1.irn_id\n"
                              "  join iron i2 on i1.irn_id = i2.prof_id\n"
                              "  join profile p2 on p2.id = i2.irn_id\n"
                              "  join colors cl2 on cl2.id = p2.color_id\n"
                              "where p1.purp = 'WOTL' and ps.sys = :sys and coalesce(p2.un_use,0) = 0\n"
                              "group by cl2.id, cl2.descr\n"
                              "order by cl2.descr"));

    // The edit is passed as a reference to the member pointer, so the lambda fills in the member
    // itself. The query is still closed at this point; its rows arrive in FormShow.
    auto lookup = [this](TLookupEdit *&edit, const char *name, vh::db::QueryDataSet &query) {
        edit = new TLookupEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetLookup(&query, QStringLiteral("ID"), QStringLiteral("DESCR"));
    };
    lbWotl = new QLabel(QStringLiteral("Цвет водоотливного бортика"), this);
    lookup(edWotl, "edWotl", qrWotl);
    lbWotlRAL = new QLabel(QStringLiteral("RAL"), this);
    lookup(edWotlRAL, "edWotlRAL", qrWotlRAL);
    lbWotlZagl = new QLabel(QStringLiteral("Цвет заглушек водоотливного бортика"), this);
    lookup(edWotlZagl, "edWotlZagl", qrWotlZagl);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    lbUplt = new QLabel(QStringLiteral("Цвет уплотнителя"), this);
    lookup(edUplt, "edUplt", qrUplt);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(edWotl, &QComboBox::currentIndexChanged, this, [this] { edWotlPropertiesChange(); });

    // The drip-edge rows sit above the separator; without them the form is shorter by their
    // height.
    auto *grid = new QGridLayout(this);
    grid->addWidget(lbWotl, 0, 0);
    grid->addWidget(edWotl, 0, 1, 1, 2);
    grid->addWidget(lbWotlRAL, 1, 0);
    grid->addWidget(edWotlRAL, 1, 1, 1, 2);
    grid->addWidget(lbWotlZagl, 2, 0);
    grid->addWidget(edWotlZagl, 2, 1, 1, 2);
    grid->addWidget(Bevel1, 3, 0, 1, 3);
    grid->addWidget(lbUplt, 4, 0);
    grid->addWidget(edUplt, 4, 1, 1, 2);
    grid->addWidget(btOK, 5, 1);
    grid->addWidget(btCancel, 5, 2);
    // Ties the dialog to the layout's size hint, so it shrinks when FormShow hides the drip-edge
    // rows, and the user can't resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmColorsDop::showEvent(QShowEvent *event)
{
    // Runs before the base handler, so the rows are chosen and the size is settled by the time the
    // dialog appears.
    FormShow();
    QDialog::showEvent(event);
}

void TfmColorsDop::FormShow()
{
    // Closing first lets the same dialog be shown again with another ProfSys: the parameter is
    // bound anew and the list is read again.
    auto open = [this](vh::db::QueryDataSet &query) {
        query.close();
        query.setParam(QStringLiteral("sys"), ProfSys);
        query.open();
    };
    open(qrUplt);
    const bool wood = Material == 2;
    if (wood) {
        open(qrWotl);
        // The RAL list has no :sys parameter, so it doesn't go through open().
        Reopen(qrWotlRAL);
        open(qrWotlZagl);
        // The values are set after the lists are opened, so that the lookups have rows to find
        // them in.
        edWotl->SetValue(Colors.Wotl);
        edWotlRAL->SetValue(Colors.WotlRAL);
        edWotlZagl->SetValue(Colors.WotlZagl);
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{lbWotl, edWotl, lbWotlRAL, edWotlRAL, lbWotlZagl, edWotlZagl, Bevel1})
        w->setVisible(wood);
    // Called directly as well, because setting a value that leaves the index as it was emits no
    // change signal and the RAL row would keep its former state.
    edWotlPropertiesChange();
    edUplt->SetValue(Colors.Uplt);
    adjustSize();
}

void TfmColorsDop::edWotlPropertiesChange()
{
    if (Material == 1)
        return;
    // The RAL row depends on the text of the chosen drip-edge colour: one starting with "RAL"
    // enables it, any other text or none disables it.
    const bool ral = edWotl->currentText().trimmed().startsWith(QStringLiteral("RAL"));
    edWotlRAL->setEnabled(ral);
    lbWotlRAL->setEnabled(ral);
}

void TfmColorsDop::btOKClick()
{
    // Starts from zeros, so a row left empty stays 0 and is caught by the check below.
    Colors = {};
    if (edUplt->HasValue()) {
        Colors.Uplt = edUplt->Value();
        UpltText = edUplt->currentText();
    }
    const bool wood = Material == 2;
    if (wood) {
        if (edWotl->HasValue()) {
            Colors.Wotl = edWotl->Value();
            WotlText = edWotl->currentText();
        }
        // A disabled RAL editor may still hold an earlier choice, which must not get into the
        // result. When it does count, its text replaces the one just taken from edWotl: an entry
        // shown as "9016" gives "9016 RAL".
        if (edWotlRAL->isEnabled() && edWotlRAL->HasValue()) {
            Colors.WotlRAL = edWotlRAL->Value();
            WotlText = edWotlRAL->currentText() + QStringLiteral(" RAL");
        }
        if (edWotlZagl->HasValue()) {
            Colors.WotlZagl = edWotlZagl->Value();
            ZaglText = edWotlZagl->currentText();
        }
    }
    // The gasket is required for every material, the other colours for wood alone. With Uplt 5,
    // Wotl 7, WotlZagl 9 and WotlRAL 0, a wooden position passes while the RAL row is disabled and
    // is refused once it is enabled.
    const bool missing =
        Colors.Uplt == 0 ||
        (wood && (Colors.Wotl == 0 || (edWotlRAL->isEnabled() && Colors.WotlRAL == 0) || Colors.WotlZagl == 0));
    if (missing) {
        ShowMsg(QStringLiteral("Не заполнены поля ввода."), vh::ui::MbIconError);
        // The dialog stays open, so the user can fill in the rest.
        return;
    }
    done(vh::ui::mrOk);
}
