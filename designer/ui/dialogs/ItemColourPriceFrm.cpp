/*
 * Lets the user correct colour and price of chosen items on a private copy, AddInf, of the
 * caller's dataset. SetElements loads and filters the copy, the dataset's beforeEdit and afterPost
 * events mark what was changed by hand, and btYesClick writes the whole copy back. The two events
 * work together through one program-wide TSpecEditStart: beforeEdit records the old values and
 * afterPost compares the posted row with them.
 */
#include "designer/ui/dialogs/ItemColourPriceFrm.h"

#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

using vh::ui::named;

namespace {

// Once for the program, whichever view is open: the price and colour of the row whose editing
// began last, and the guard that keeps the after-post handler from running inside itself.
struct TSpecEditStart {
    double Price = 0;
    QString Color;
    bool Armed = true;
};
// The static is made at the first call, and every caller gets a reference to that same object.
TSpecEditStart &SpecEditStart()
{
    static TSpecEditStart start;
    return start;
}

} // namespace

TSpecFrm::TSpecFrm(vh::db::MemDataSet &items, TOVBase &base, QWidget *owner)
    : QDialog(owner), FItems(items), FBase(base)
{
    setObjectName(QStringLiteral("SpecFrm"));
    setWindowTitle(QStringLiteral("Спецификация"));
    AddInf.setObjectName(QStringLiteral("AddInf"));
    // Both events are set before any rows are loaded, so the first edit already has its starting
    // values recorded.
    AddInf.beforeEdit = [this](vh::db::DataSet &rows) { cxGrid1DBTableView1InitEdit(rows); };
    AddInf.afterPost = [this](vh::db::DataSet &rows) { AddInfAfterPost(rows); };

    cxGrid1 = named(new QTableView(this), "cxGrid1");
    auto *model = new vh::ui::DataSetModel(&AddInf, cxGrid1);
    vh::ui::DataSetColumn color{QStringLiteral("COLOR"), QStringLiteral("Цвет")};
    vh::ui::DataSetColumn price{QStringLiteral("COST_PROD"), QStringLiteral("Цена")};
    model->setColumns({vh::ui::readOnlyColumn(QStringLiteral("POS"), QStringLiteral("Поз")),
                       vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Описание")), color,
                       vh::ui::readOnlyColumn(QStringLiteral("CNT"), QStringLiteral("Кол-во")), price});
    cxGrid1->setModel(model);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);

    btYes = named(new QPushButton(QStringLiteral("OK"), this), "btYes");
    btNo = named(new QPushButton(QStringLiteral("Отмена"), this), "btNo");
    connect(btYes, &QPushButton::clicked, this, &TSpecFrm::btYesClick);
    connect(btNo, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btYes);
    buttons->addWidget(btNo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid1);
    layout->addLayout(buttons);
    resize(640, 360);
}

void TSpecFrm::SetElements(const QList<int32_t> &elements)
{
    // Rows from an earlier call are removed before the new copy is loaded.
    if (AddInf.active())
        AddInf.emptyDataSet();
    AddInf.loadFromBytes(FItems.saveToBytes());
    QStringList terms;
    // Elements 3 and 7 give the filter "NUM_ELEM = 3 or NUM_ELEM = 7".
    for (const int32_t element : elements)
        terms << QStringLiteral("NUM_ELEM = %1").arg(element);
    AddInf.setFilter(terms.join(QStringLiteral(" or ")));
    AddInf.setFiltered(true);
}

void TSpecFrm::btYesClick()
{
    // The filter goes off before saving so that the bytes are not limited to the listed elements.
    // Until this point the caller's items are untouched, which is why "Отмена" has nothing to
    // undo.
    AddInf.setFiltered(false);
    FItems.emptyDataSet();
    FItems.loadFromBytes(AddInf.saveToBytes());
    done(vh::ui::mrOk);
}

void TSpecFrm::cxGrid1DBTableView1InitEdit(vh::db::DataSet &rows)
{
    TSpecEditStart &start = SpecEditStart();
    // The handler's own edit of the posted row is no start of the user's editing.
    if (!start.Armed)
        return;
    start.Price = rows.fieldByName(QStringLiteral("COST_PROD")).asFloat();
    start.Color = rows.fieldByName(QStringLiteral("COLOR")).asString();
}

void TSpecFrm::AddInfAfterPost(vh::db::DataSet &rows)
{
    TSpecEditStart &start = SpecEditStart();
    if (!start.Armed)
        return;
    // The edit and post below raise beforeEdit and afterPost again. While Armed is false both
    // handlers return at once, so the recorded start values stay and the posting does not recurse.
    start.Armed = false;
    std::exception_ptr failure;
    try {
        rows.edit();
        const auto field = [&rows](const char *name) -> vh::db::Field & {
            return rows.fieldByName(QLatin1String(name));
        };
        if (field("COLOR").asString() != start.Color)
            field("HAND_ID").setAsBoolean(true);
        // An exact comparison works here because both values are read from the same field: a price
        // left alone compares equal.
        if (field("COST_PROD").asFloat() != start.Price) {
            TProfileRecord record;
            const QString descr = FBase.GetProfDescr(field("ID").asInteger(), record);
            int32_t profId = 0;
            // ID and HAND_PRICE change together, and only if a profile with this description
            // exists in the row's colour. With a start price of 100 and a posted 120 but no such
            // profile, both fields stay as they were.
            if (FBase.FindProfileByDescr(descr, field("COLOR").asString(), profId)) {
                field("ID").setAsInteger(profId);
                field("HAND_PRICE").setAsBoolean(true);
            }
        }
        // The marks are read from the row, so one set by an earlier edit also keeps KRS_CHECK from
        // being reset.
        if (!field("HAND_ID").asBoolean() && !field("HAND_PRICE").asBoolean())
            field("KRS_CHECK").setAsInteger(0);
    } catch (...) {
        // The exception is held back so that the row can leave edit mode and Armed can be restored
        // before the caller sees it.
        failure = std::current_exception();
    }
    try {
        // Runs after a failure too: changes made before it are posted if the row is still in edit
        // mode.
        if (rows.state() == vh::db::DataSetState::Edit)
            rows.post();
    } catch (...) {
        rows.cancel();
        // The first failure is the one reported; a later one from post does not replace it.
        if (!failure)
            failure = std::current_exception();
    }
    start.Armed = true;
    if (failure)
        std::rethrow_exception(failure);
}
