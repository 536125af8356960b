// The catalog's part of a journey, as its own process (the catalog and the designer are separate
// programs with main windows of the same name): the catalog started on the installation the
// environment names, logged in as MANAGER; on "Материалы" of the profile system the profile is
// selected and "Рассчитать цену продажи" runs with the factor typed into its dialog, the profile's
// uses elsewhere confirmed.
// Arguments: <system id> <profile id> <factor>. Exit code 0 when the price was computed and no
// message was shown; the messages go to standard error.
#include "catalog/app/CatalogMain.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/materials/CalcProdCost.h"
#include "catalog/materials/DependFrm.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/pages/ProfilesPage.h"
#include "common/forms/UserFrm.h"
#include "platform/ui/Command.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <cstdio>

namespace {

// Selects the profile's row in the page's grid, as a click on it does; false when it is not listed.
bool SelectProfile(TProfilesPage &page, int32_t id)
{
    vh::db::DataSet &profiles = DM->Profs;
    const int column = profiles.fieldByName(QStringLiteral("ID")).index();
    for (int row = 0; row < profiles.recordCount(); ++row)
        if (profiles.valueAt(row, column).asInt() == id) {
            auto *groups = static_cast<vh::ui::DataSetGroupModel *>(page.tvProf->model());
            const QModelIndex index = groups->indexOfSourceRow(row);
            page.tvProf->setCurrentIndex(index);
            page.tvProf->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
            return CurrentId(profiles) == id;
        }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 3) {
        std::fputs("usage: journey_catalog_price_step <system> <profile> <factor>\n", stderr);
        return 2;
    }
    const int32_t system = args[0].toInt(), profile = args[1].toInt();
    const double factor = args[2].toDouble();

    vh::ui::ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *login = qobject_cast<TUserFrm *>(form);
        login->edUser->setCurrentText(QStringLiteral("MANAGER"));
        login->edPass->setText(QStringLiteral("any"));
    });
    bool done = false, priced = false, confirmed = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (done || !Form1 || !Form1->isVisible() || !DM)
            return;
        done = true;
        if (DM->ProfSys.locate(QStringLiteral("ID"), vh::db::Value(system))) {
            Form1->ClickNavItem(QStringLiteral("niMaterials"));
            if (SelectProfile(*Form1->ProfilesPage, profile)) {
                ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
                    auto *dialog = qobject_cast<TCalcProdCost *>(form);
                    dialog->cxCurrencyEdit1->setValue(factor);
                    dialog->cxCurrencyEdit2->setValue(0);
                    priced = true;
                });
                // The profile is used elsewhere: the dependencies are listed and the user goes on.
                ui.answerModal(vh::ui::mrOk, [&](QObject *form) { confirmed = qobject_cast<TDependFrm *>(form); });
                Form1->ProfilesPage->N33->trigger();
            }
        }
        Form1->close();
    });
    watch.start();
    CatalogMain({});
    for (const vh::ui::MessageRequest &m : ui.messages())
        std::fprintf(stderr, "message: %s\n", m.text.toLocal8Bit().constData());
    if (!priced || !confirmed)
        std::fputs("the sale price was not computed\n", stderr);
    return priced && confirmed && ui.messages().isEmpty() ? 0 : 1;
}
