/*
 * Lets the user browse the rows of SH_TYPES and add, change or delete them. The list dialog reads
 * the rows through TrR and redraws the picture when the dataset opens or scrolls. Adding and
 * changing open the editor dialog, which keeps its angles in a TJunctionAngles and rebuilds its
 * list and picture from it after a change. Once the editor returns OK, the list dialog binds its
 * count, angles text and description to one statement in TrW, commits, and rereads the list.
 */
#include "catalog/materials/glazing/JunctionDialogs.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/UiHandler.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>

namespace {

QLabel *PictureBox(QWidget *parent)
{
    // The parent owns the label. Its fixed size matches the 120 by 120 images that both dialogs
    // put into it.
    auto *label = new QLabel(parent);
    label->setFixedSize(120, 120);
    return label;
}

} // namespace

TfmShprossJuncEdit::TfmShprossJuncEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmShprossJuncEdit"));
    setWindowTitle(QStringLiteral("Шпросс.Соединители.Геометрия"));
    seCount = new QSpinBox(this);
    // The range reaches MaxJunctionRays so that LoadGeometry can show a stored count above 4; a
    // count entered by hand is cut to 4 in SetCount.
    seCount->setRange(0, MaxJunctionRays);
    seCount->setValue(2);
    edDescr = new QLineEdit(this);
    edDescr->setMaxLength(50);
    lbAngles = new QListWidget(this);
    edAngle = new QLineEdit(QStringLiteral("0"), this);
    // The pattern also lets empty text through, which btSetClick reads as 0.
    edAngle->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edAngle));
    btSet = new QPushButton(QStringLiteral("Задать"), this);
    btEqual = new QPushButton(QStringLiteral("равные углы"), this);
    pbPicture = PictureBox(this);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btOk->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Количество лучей"), this), 0, 0);
    layout->addWidget(seCount, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Описание"), this), 1, 0);
    layout->addWidget(edDescr, 1, 1, 1, 2);
    layout->addWidget(lbAngles, 2, 0, 3, 2);
    layout->addWidget(pbPicture, 2, 2);
    layout->addWidget(edAngle, 5, 0);
    layout->addWidget(btSet, 5, 1);
    layout->addWidget(btEqual, 6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons, 7, 0, 1, 3);

    connect(seCount, &QSpinBox::valueChanged, this, [this](int n) { SetCount(n); });
    // Running SetCount with an unchanged count discards the angles set by hand and restores the
    // default ones.
    connect(btEqual, &QPushButton::clicked, this, [this] { SetCount(seCount->value()); });
    connect(btSet, &QPushButton::clicked, this, &TfmShprossJuncEdit::btSetClick);
    connect(lbAngles, &QListWidget::itemDoubleClicked, this, [this] {
        const int row = lbAngles->currentRow();
        if (row >= 0 && row < FAngles.Count())
            edAngle->setText(QString::number(std::lround(FAngles.Angles()[row])));
    });
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The spin box already holds 2 and got it before its signal was connected, so this call does
    // the first drawing of the list and picture.
    SetCount(2);
}

void TfmShprossJuncEdit::SetCount(int count)
{
    // The count kept can be lower than the one asked for: 7 in the spin box becomes 4. The box is
    // then corrected with its signals blocked, since valueChanged would call SetCount again.
    const int kept = FAngles.SetCount(count);
    if (kept != seCount->value()) {
        const QSignalBlocker quiet(seCount);
        seCount->setValue(kept);
    }
    Redraw();
}

void TfmShprossJuncEdit::LoadGeometry(int count, const QString &angles, const QString &descr)
{
    FAngles.Load(count, angles);
    {
        // Without the blocker valueChanged would run SetCount, which would replace the loaded
        // angles with its defaults and cut more than 4 rays to 4.
        const QSignalBlocker quiet(seCount);
        seCount->setValue(FAngles.Count());
    }
    edDescr->setText(descr.trimmed());
    Redraw();
}

QString TfmShprossJuncEdit::Descr() const { return edDescr->text().trimmed(); }

void TfmShprossJuncEdit::btSetClick()
{
    // The row is remembered because Redraw clears the list and with it the selection. With nothing
    // selected it is -1, which SetAngle refuses.
    const int row = lbAngles->currentRow();
    // The last line takes up the difference: with 90 and 270, entering 120 on the first line gives
    // 120 and 240. A refused value leaves the list and picture as they were.
    if (FAngles.SetAngle(row, edAngle->text().toInt()))
        Redraw();
    lbAngles->setCurrentRow(row);
}

void TfmShprossJuncEdit::Redraw()
{
    lbAngles->clear();
    lbAngles->addItems(FAngles.Lines());
    pbPicture->setPixmap(QPixmap::fromImage(JunctionPicture(120, 120, FAngles.Angles())));
}

TfmShprossJuncSelect::TfmShprossJuncSelect(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fmShprossJuncSelect"));
    setWindowTitle(QStringLiteral("Шпросс.Соединители.Геометрия"));
    SetUpQuery(Types, dm.TrR, QStringLiteral("select ID, DESCR, JUNC_COUNT, ANGLES, BORDER from SH_TYPES order by ID"));
    tvTypes = RowGrid("tvTypes", QAbstractItemView::SingleSelection);
    tvTypes->setParent(this);
    tvTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTypes->horizontalHeader()->hide();
    tvTypes->horizontalHeader()->setStretchLastSection(true);
    auto *model = new vh::ui::DataSetModel(&Types, this);
    model->setColumns({GridColumn("DESCR", "")});
    tvTypes->setModel(model);
    FollowFocusedRow(tvTypes, Types, [this] { ShowCurrent(); });
    Types.afterScroll = [this](vh::db::DataSet &) { ShowCurrent(); };
    // This copies the handler, so afterScroll has to be assigned first.
    Types.afterOpen = Types.afterScroll;
    pbPicture = PictureBox(this);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btUpd = new QPushButton(QStringLiteral("Изменить"), this);
    btDel = new QPushButton(QStringLiteral("Удалить"), this);
    auto *layout = new QGridLayout(this);
    layout->addWidget(tvTypes, 0, 0, 7, 1);
    layout->addWidget(pbPicture, 0, 1);
    int row = 1;
    for (QPushButton *b : {btRefresh, btAdd, btUpd, btDel, btOk, btCancel})
        layout->addWidget(b, row++, 1);
    connect(btRefresh, &QPushButton::clicked, this, &TfmShprossJuncSelect::RefreshData);
    connect(btAdd, &QPushButton::clicked, this, &TfmShprossJuncSelect::btAddClick);
    connect(btUpd, &QPushButton::clicked, this, &TfmShprossJuncSelect::btUpdClick);
    connect(btDel, &QPushButton::clicked, this, &TfmShprossJuncSelect::btDelClick);
    connect(btOk, &QPushButton::clicked, this, [this] {
        // An empty or closed list gives 0. Cancel doesn't touch FSelectedId, which starts at 0.
        FSelectedId = Types.active() && !Types.isEmpty() ? CurrentId(Types) : 0;
        accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first opening comes last because it triggers ShowCurrent, which needs pbPicture.
    RefreshData();
}

// The grid goes before the dataset it shows.
TfmShprossJuncSelect::~TfmShprossJuncSelect() { delete tvTypes; }

void TfmShprossJuncSelect::RefreshData() { Reopen(Types); }

void TfmShprossJuncSelect::ShowCurrent()
{
    // Without a current row the angles stay empty and the picture turns plain white, so the
    // picture of a deleted row doesn't linger.
    QVector<double> angles;
    if (Types.active() && !Types.isEmpty())
        for (int a : ReadJunctionAngles(Types.fieldByName(QStringLiteral("ANGLES")).asString(),
                                        Types.fieldByName(QStringLiteral("JUNC_COUNT")).asInteger()))
            angles << a;
    pbPicture->setPixmap(QPixmap::fromImage(JunctionPicture(120, 120, angles)));
}

// A null editor means a deletion and an id of 0 an insertion; the parameters bound must match the
// ones named in the SQL.
void TfmShprossJuncSelect::Write(const QString &sql, const TfmShprossJuncEdit *editor, int32_t id)
{
    try {
        FDM.TrW.startIfNotActive();
        vh::db::Statement st(FDM.TrW, sql);
        if (editor) {
            st.setParam(QStringLiteral("JUNC_COUNT"), editor->Count());
            st.setParam(QStringLiteral("ANGLES"), editor->AnglesText());
            st.setParam(QStringLiteral("DESCR"), editor->Descr());
        }
        if (id)
            st.setParam(QStringLiteral("ID"), id);
        st.execute();
        FDM.TrW.commit();
    } catch (const vh::db::DbError &) {
        FDM.TrW.rollbackIfActive();
    }
    // This is reached after a database error as well, so the list is reread whether or not the
    // write went through.
    RefreshData();
}

void TfmShprossJuncSelect::btAddClick()
{
    TfmShprossJuncEdit editor(this);
    if (vh::ui::showModal(&editor) != vh::ui::mrOk)
        return;
    Write(QStringLiteral("insert into SH_TYPES (JUNC_COUNT, ANGLES, DESCR) values (:JUNC_COUNT, :ANGLES, :DESCR)"),
          &editor, 0);
}

void TfmShprossJuncSelect::btUpdClick()
{
    if (!Types.active() || Types.isEmpty())
        return;
    // The ID is taken before the editor opens, so the write goes to the row that was loaded into
    // it.
    const int32_t id = CurrentId(Types);
    TfmShprossJuncEdit editor(this);
    editor.LoadGeometry(Types.fieldByName(QStringLiteral("JUNC_COUNT")).asInteger(),
                        Types.fieldByName(QStringLiteral("ANGLES")).asString(),
                        Types.fieldByName(QStringLiteral("DESCR")).asString());
    if (vh::ui::showModal(&editor) != vh::ui::mrOk)
        return;
    Write(
        QStringLiteral("update SH_TYPES set JUNC_COUNT = :JUNC_COUNT, ANGLES = :ANGLES, DESCR = :DESCR where ID = :ID"),
        &editor, id);
}

void TfmShprossJuncSelect::btDelClick()
{
    if (!Types.active() || Types.isEmpty())
        return;
    Write(QStringLiteral("delete from SH_TYPES where ID = :ID"), nullptr, CurrentId(Types));
}
