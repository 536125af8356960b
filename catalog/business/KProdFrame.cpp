/*
 * Edits sets of price factors, each with a description and one factor for each of three materials.
 * The base editor runs the list and the panel; LoadCurrent fills the boxes from the current row,
 * and FromPanel turns them into the parameters of an insert or an update. An empty factor box is
 * saved as 1, so it shows that factor when the row is loaded again.
 */
#include "catalog/business/KProdFrame.h"

#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Column names of the list's select; LoadCurrent pairs them by position with its array of boxes,
// so both must keep the same order.
const char *const Factors[] = {"P", "W", "A"};

// An empty box is the factor 1.
double Factor(const QLineEdit &box)
{
    const QString text = box.text().trimmed();
    return text.isEmpty() ? 1.0 : LocalTextToFloat(box.text());
}

} // namespace

TfrKProd::TfrKProd(TDM &dm, QWidget *parent) : TSimpleEditor(dm, QStringLiteral("Коэффициенты продажных цен"), parent)
{
    setObjectName(QStringLiteral("frKProd"));
    SetUpList(QStringLiteral("select ID, P, W, A, DESCR from S_PROD_KOEFF order by ID"),
              {GridColumn("DESCR", "Описание"), FormattedColumn("P", "ПВХ", "0.00"),
               FormattedColumn("W", "Дерево", "0.00"), FormattedColumn("A", "Алюминий", "0.00")});
    auto *form = new QFormLayout(pnEdit);
    edDescr = new QLineEdit(pnEdit);
    edDescr->setMaxLength(50);
    form->addRow(QStringLiteral("Описание"), edDescr);
    // Accepts digits with one optional point or comma, such as 2, 1.5 or 1,5, and also an empty
    // box; a minus sign cannot be typed. The edits do not take ownership of a validator, so one
    // object owned by the frame serves all three.
    const auto *number = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*([.,]\\d*)?")), this);
    edP = new QLineEdit(pnEdit);
    edW = new QLineEdit(pnEdit);
    edA = new QLineEdit(pnEdit);
    for (auto [box, caption] : {std::pair{edP, "ПВХ"}, std::pair{edW, "Дерево"}, std::pair{edA, "Алюминий"}}) {
        box->setValidator(number);
        form->addRow(QString::fromUtf8(caption), box);
    }
}

void TfrKProd::ClearEdit()
{
    for (QLineEdit *box : {edDescr, edP, edW, edA})
        box->clear();
}

void TfrKProd::LoadCurrent()
{
    edDescr->setText(List.fieldByName(QStringLiteral("DESCR")).asString());
    QLineEdit *boxes[] = {edP, edW, edA};
    for (int i = 0; i < 3; ++i)
        boxes[i]->setText(FloatToLocalText2(List.fieldByName(QLatin1String(Factors[i])).asFloat()));
}

std::optional<TSimpleWrite> TfrKProd::FromPanel(const QString &sql)
{
    const QString descr = edDescr->text().trimmed();
    // The description is the only required entry, since an empty factor has a default.
    if (descr.isEmpty()) {
        AppMessageBox(QStringLiteral("Описание пусто."), vh::ui::MbIconError);
        return std::nullopt;
    }
    return TSimpleWrite{sql,
                        {{QStringLiteral("DESCR"), vh::db::Value(descr)},
                         {QStringLiteral("P"), vh::db::Value(Factor(*edP))},
                         {QStringLiteral("W"), vh::db::Value(Factor(*edW))},
                         {QStringLiteral("A"), vh::db::Value(Factor(*edA))}}};
}

std::optional<TSimpleWrite> TfrKProd::InsertFromPanel()
{
    return FromPanel(QStringLiteral("insert into S_PROD_KOEFF (P, W, A, DESCR) values (:P, :W, :A, :DESCR)"));
}

std::optional<TSimpleWrite> TfrKProd::UpdateFromPanel(int32_t id)
{
    std::optional<TSimpleWrite> write =
        FromPanel(QStringLiteral("update S_PROD_KOEFF set P = :P, W = :W, A = :A, DESCR = :DESCR where ID = :ID"));
    // Without a write there is nothing to extend, and the empty result passes on to the caller.
    if (write)
        write->Params.emplace_back(QStringLiteral("ID"), vh::db::Value(id));
    return write;
}

TSimpleWrite TfrKProd::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from S_PROD_KOEFF where ID = :ID"), {{QStringLiteral("ID"), vh::db::Value(id)}}};
}
