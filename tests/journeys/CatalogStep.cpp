// The catalog's part of a journey, as its own process (the catalog and the designer are separate
// programs with main windows of the same name): the catalog started on the installation the
// environment names, logged in as MANAGER, does one of the steps a user takes in it:
//   price <system id> <profile id> <factor>: on "Материалы" of the profile system the profile is
//     selected and "Рассчитать цену продажи" runs with the factor typed into its dialog, the
//     profile's uses elsewhere confirmed;
//   param <name> <value>: on "Параметры" > "Основные" the parameter is double-clicked and the value
//     typed into "Параметр".
// Exit code 0 when the step was done and no message was shown; the messages go to standard error.
#include "catalog/app/CatalogMain.h"
#include "catalog/business/ParamEdit.h"
#include "catalog/business/ParamsFrame.h"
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
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>
#include <cstdio>

namespace {

// Selects the row whose field holds that value in a grid of the data set, as a click on it does;
// false when it is not listed.
bool SelectRow(QTreeView &grid, vh::db::DataSet &rows, const QString &field, const QString &value)
{
    const int column = rows.fieldByName(field).index();
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, column).asString().trimmed() == value) {
            auto *groups = static_cast<vh::ui::DataSetGroupModel *>(grid.model());
            const QModelIndex index = groups->indexOfSourceRow(row);
            grid.setCurrentIndex(index);
            grid.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return rows.fieldByName(field).asString().trimmed() == value;
        }
    return false;
}

// "Рассчитать цену продажи" of the profile of that system with the factor; true when it ran and
// the profile's uses were confirmed.
bool PriceProfile(vh::ui::ScriptedUi &ui, int32_t system, int32_t profile, double factor)
{
    if (!DM->ProfSys.locate(QStringLiteral("ID"), vh::db::Value(system)))
        return false;
    Form1->ClickNavItem(QStringLiteral("niMaterials"));
    if (!SelectRow(*Form1->ProfilesPage->tvProf, DM->Profs, QStringLiteral("ID"), QString::number(profile)))
        return false;
    bool priced = false, confirmed = false;
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto *dialog = qobject_cast<TCalcProdCost *>(form);
        dialog->cxCurrencyEdit1->setValue(factor);
        dialog->cxCurrencyEdit2->setValue(0);
        priced = true;
    });
    // The profile is used elsewhere: the dependencies are listed and the user goes on.
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) { confirmed = qobject_cast<TDependFrm *>(form); });
    Form1->ProfilesPage->N33->trigger();
    return priced && confirmed;
}

// The system parameter of that name given the value in "Параметр"; true when the dialog took it.
bool SetParameter(vh::ui::ScriptedUi &ui, const QString &name, const QString &value)
{
    Form1->ClickNavItem(QStringLiteral("nvRefItem8"));
    auto *page = Form1->findChild<TfrParams *>();
    if (!page || !SelectRow(*page->tvParams, page->Params, QStringLiteral("PAR_NAME"), name))
        return false;
    bool typed = false;
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto *dialog = qobject_cast<TEdFrm *>(form);
        typed = dialog && dialog->edName->text() == name;
        if (typed)
            dialog->mmValue->setPlainText(value);
    });
    page->tvParamsDblClick();
    return typed;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    const bool price = args.size() == 4 && args[0] == QLatin1String("price");
    if (!price && !(args.size() == 3 && args[0] == QLatin1String("param"))) {
        std::fputs("usage: journey_catalog_step price <system> <profile> <factor> | param <name> <value>\n", stderr);
        return 2;
    }

    vh::ui::ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *login = qobject_cast<TUserFrm *>(form);
        login->edUser->setCurrentText(QStringLiteral("MANAGER"));
        login->edPass->setText(QStringLiteral("any"));
    });
    bool started = false, done = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (started || !Form1 || !Form1->isVisible() || !DM)
            return;
        started = true;
        done = price ? PriceProfile(ui, args[1].toInt(), args[2].toInt(), args[3].toDouble())
                     : SetParameter(ui, args[1], args[2]);
        Form1->close();
    });
    watch.start();
    CatalogMain({});
    for (const vh::ui::MessageRequest &m : ui.messages())
        std::fprintf(stderr, "message: %s\n", m.text.toLocal8Bit().constData());
    if (!done)
        std::fputs("the step was not done\n", stderr);
    return done && ui.messages().isEmpty() ? 0 : 1;
}
