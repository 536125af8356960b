// The split impost properties dialog: an inspector of rows over its rules and the section drawn
// at true size.
#include "designer/ui/dialogs/wood/SetSepImpProp.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using TRow = TSepImpPropRules::TRow;

namespace {

// Connects the rules and the section to the widgets of the dialog. The tree's delegate asks the
// form for an editor and hands it back to RowEdited, which passes the value to the rules, copies
// all row texts into the tree and reloads the section. The texts in the rules are the ones that
// count; the tree just shows them. The section reads the bar, so it is reloaded after the rules
// have written to it.
constexpr int RowRole = Qt::UserRole + 1;

// The editors of the inspector's value column come from the form, and what they hold goes back
// to it.
class TInspDelegate : public QStyledItemDelegate {
public:
    // The tree does not take ownership of a delegate set on it, so the tree is made its parent; it
    // must therefore exist before the delegate.
    explicit TInspDelegate(TfmSetSepImpProp &form) : QStyledItemDelegate(form.Insp), Form(form) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // The form may return null to refuse the edit, and the view then opens no editor.
        return Form.CreateRowEditor(parent, RowOf(index));
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A text that is not among the items gives index -1, which leaves the box without a
        // selection.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(box->findText(index.data().toString()));
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        // Leaves the model alone: the form stores the value in the rules, and ShowTexts brings it
        // back to the tree, perhaps changed or refused.
        Form.RowEdited(editor, RowOf(index));
    }
    // Relies on the role that FormCreate stores in column 1. Category headings have none, but they
    // are not editable and so never get an editor.
    static TRow RowOf(const QModelIndex &index) { return static_cast<TRow>(index.data(RowRole).toInt()); }

private:
    TfmSetSepImpProp &Form;
};

// The drawing area: the section's two polygons hatched, red while a row of that part has the
// focus, and the dimension rows.
class TSectionView : public QWidget {
public:
    TSectionView(TfmSetSepImpProp &form, QWidget *parent) : QWidget(parent), Form(form)
    {
        setObjectName(QStringLiteral("PaintBox"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Computed anew on each paint, so a call to update is enough to show changed contours.
        const TSepImpSection::TPicture picture = Form.Section.Picture(Form.DpiX, Form.DpiY);
        const int focused = Form.FocusedPart();
        const auto fill = [&](const std::vector<QPoint> &points, Qt::BrushStyle style, int part) {
            if (points.empty())
                return;
            const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QBrush(focused == part ? QColor(255, 0, 0) : QColor(Qt::black), style));
            // Winding fill keeps areas hatched where the outline overlaps itself in the same
            // direction.
            painter.drawPolygon(polygon, Qt::WindingFill);
        };
        fill(picture.First, Qt::BDiagPattern, 1);
        fill(picture.Second, Qt::FDiagPattern, 2);
        if (picture.A && picture.B && picture.P)
            DrawDimensions(painter, *picture.A, *picture.B, *picture.P);
    }

private:
    // Works with two directions: v along the bar, in which the dimension rows are stacked, and u
    // across it from a to b, along which the width rows run. Offsets are in pixels from the
    // reference points.
    void DrawDimensions(QPainter &painter, QPoint a, QPoint b, QPoint p)
    {
        const TWSepImpost &bar = Form.Rules.Bar;
        const QPointF d(double(bar.e.X - bar.b.X), double(bar.e.Y - bar.b.Y));
        const double length = std::hypot(d.x(), d.y());
        // A bar without length has no direction, and the division below would fail.
        if (length == 0)
            return;
        const QPointF v = d / length;
        painter.setFont(QFont(QStringLiteral("Times New Roman"), 12));
        painter.setPen(Qt::black);
        painter.setBackground(Qt::white);
        // The white background keeps the figures readable where they cross a line.
        painter.setBackgroundMode(Qt::OpaqueMode);
        const QFontMetrics metrics(painter.font());
        // Centred on the point horizontally, with the top of the text at its height.
        const auto text = [&](QPointF at, const QString &s) {
            const int w = metrics.horizontalAdvance(s);
            painter.drawText(QRectF(at.x() - w / 2.0, at.y(), w, metrics.height()), Qt::AlignCenter, s);
        };
        const auto extension = [&](QPointF at, int from, int to) { painter.drawLine(at + v * from, at + v * to); };
        const QPointF pa(a), pb(b), pp(p);
        const QPointF across = pb - pa;
        const double span = std::hypot(across.x(), across.y());
        // When both references fall on the same pixel there is no direction to take, so the x axis
        // is used.
        const QPointF u = span > 0 ? across / span : QPointF(1, 0);
        const QString d1 = Form.Rules.Text(TRow::Part1Distance), d2 = Form.Rules.Text(TRow::Part2Distance);
        const QString w1 = Form.Rules.Text(TRow::Part1Width), w2 = Form.Rules.Text(TRow::Part2Width);
        const QString total = Form.Rules.Text(TRow::Total);
        // The distance row is the one drawn to scale: its line lies 30 pixels out, and the
        // extension lines run from 4 to 32, just past it. Each distance stands midway between its
        // side's reference and that of part 1.
        painter.drawLine(pa + v * 30, pb + v * 30);
        for (const QPointF &at : {pa, pb, pp})
            extension(at, 4, 32);
        text((pa + pp) / 2 + v * 30, d1);
        text((pp + pb) / 2 + v * 30, d2);
        const struct {
            QPointF From;
            QPointF Dir;
            QString Text;
            int Offset, Start, FarStart;
        } rows[] = {{pa, u, w1, 60, 34, 34}, {pb, -u, w2, 90, 64, 64}, {pa, u, total, 120, 94, 64}};
        // These lines are as long as their text and not to scale. Each extension starts 2 pixels
        // beyond the end of the row beneath: the first row's run from 34 to 62, the next ones
        // start at 64 and end at 92, and the total starts at 94. At its far end the total starts
        // at 64.
        for (const auto &row : rows) {
            const QPointF far = row.From + row.Dir * metrics.horizontalAdvance(row.Text);
            painter.drawLine(row.From + v * row.Offset, far + v * row.Offset);
            extension(row.From, row.Start, row.Offset + 2);
            extension(far, row.FarStart, row.Offset + 2);
            text((row.From + far) / 2 + v * row.Offset, row.Text);
        }
    }

    TfmSetSepImpProp &Form;
};

} // namespace

TfmSetSepImpProp::TfmSetSepImpProp(QWidget *owner, TWSepImpost &bar, TWoodDM *wood)
    : QDialog(owner), Rules(bar), Section(bar)
{
    setObjectName(QStringLiteral("fmSetSepImpProp"));
    setWindowTitle(QStringLiteral("Свойства разделенного импоста"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(936, 791);
    // The resolution by which the section turns millimetres into pixels, so it decides the size of
    // the drawing on the screen.
    if (const QScreen *screen = QApplication::primaryScreen()) {
        DpiX = screen->logicalDotsPerInchX();
        DpiY = screen->logicalDotsPerInchY();
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    PaintBox = new TSectionView(*this, splitter);
    Insp = new QTreeWidget(splitter);
    Insp->setObjectName(QStringLiteral("Insp"));
    Insp->setColumnCount(2);
    Insp->setHeaderHidden(true);
    Insp->setColumnWidth(0, 158);
    // An editor opens as soon as a row is entered, so BeforeEditing also runs on a plain change of
    // row.
    Insp->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Insp->setItemDelegateForColumn(1, new TInspDelegate(*this));
    splitter->addWidget(PaintBox);
    splitter->addWidget(Insp);
    splitter->setSizes({936 - 267, 267});
    layout->addWidget(splitter, 1);
    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(41);
    auto *bottomLayout = new QHBoxLayout(bottom);
    cxButton1 = new QPushButton(QStringLiteral("OK"), bottom);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    bottomLayout->addStretch();
    bottomLayout->addWidget(cxButton1);
    layout->addWidget(bottom);
    connect(cxButton1, &QPushButton::clicked, this, &TfmSetSepImpProp::cxButton1Click);
    // The red hatching depends on the current row, so each change of row repaints the drawing.
    connect(Insp, &QTreeWidget::currentItemChanged, PaintBox, qOverload<>(&QWidget::update));

    // The same choice of system as in Apply: the frame's own, or the bar's when it has no frame.
    const int32_t profSys = bar.Owner ? bar.Owner->ProfSysId : bar.ProfSys;
    // Must come before FormCreate, which ends by showing the texts that are loaded here.
    Rules.Load(wood ? ListJointMillings(*wood, profSys) : TIdTextList{});
    FormCreate();
    // The distance is empty when Load could not match the joint and part millings. The section
    // then keeps just the two sides that its constructor placed.
    if (!Rules.Text(TRow::Part1Distance).isEmpty())
        ReloadSection();
}

void TfmSetSepImpProp::FormCreate()
{
    // Without a parent the row goes to the top level of the tree.
    const auto add = [this](QTreeWidgetItem *parent, TRow row, const QString &caption) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Insp);
        item->setText(0, caption);
        item->setData(1, RowRole, static_cast<int>(row));
        // The view opens no editor for an item without this flag, which is what keeps the computed
        // widths from being edited.
        if (!TSepImpPropRules::IsReadOnly(row))
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        // ShowTexts goes through this array without checking for null, so every value of TRow has
        // to be added here.
        Rows[static_cast<int>(row)] = item;
    };
    const auto category = [this](const QString &caption) {
        auto *item = new QTreeWidgetItem(Insp);
        item->setText(0, caption);
        item->setFirstColumnSpanned(true);
        return item;
    };
    add(nullptr, TRow::Joint, QStringLiteral("Фрезеровка разъема"));
    add(nullptr, TRow::Total, QStringLiteral("Ширина"));
    QTreeWidgetItem *part1 = category(QStringLiteral("Часть №1"));
    add(part1, TRow::Part1Width, QStringLiteral("Ширина"));
    add(part1, TRow::Part1Distance, QStringLiteral("Расстояние от наружной стороны"));
    add(part1, TRow::Part1Milling, QStringLiteral("Фрезеровка"));
    QTreeWidgetItem *part2 = category(QStringLiteral("Часть №2"));
    add(part2, TRow::Part2Width, QStringLiteral("Ширина"));
    add(part2, TRow::Part2Distance, QStringLiteral("Расстояние от наружной стороны"));
    add(part2, TRow::Part2Milling, QStringLiteral("Фрезеровка"));
    // Only works on items that already exist, so it follows the last row.
    Insp->expandAll();
    ShowTexts();
}

void TfmSetSepImpProp::ShowTexts()
{
    // The index serves as both the row's enum value and its place in Rows, so RowCount must match
    // the number of values in TRow. All rows are refreshed because one edit can change several.
    for (int i = 0; i < TSepImpPropRules::RowCount; ++i)
        Rows[i]->setText(1, Rules.Text(static_cast<TRow>(i)));
}

int TfmSetSepImpProp::FocusedPart() const
{
    const QTreeWidgetItem *item = Insp->currentItem();
    // Category headings carry no row value and count as no part, as does a tree without a current
    // item.
    return item && item->data(1, RowRole).isValid() ? TSepImpPropRules::PartOf(static_cast<TRow>(item->data(1, RowRole).toInt()))
                                                    : 0;
}

QWidget *TfmSetSepImpProp::CreateRowEditor(QWidget *parent, TRow row)
{
    if (const std::optional<TRow> instead = Rules.BeforeEditing(row)) {
        // A distance was asked for while the total is empty: the total becomes the current row,
        // and returning null drops the edit that was asked for.
        Insp->setCurrentItem(Row(*instead));
        return nullptr;
    }
    PaintBox->update();
    if (TSepImpPropRules::IsPickRow(row)) {
        auto *box = new QComboBox(parent);
        // The id is stored with the item, but the choice goes back to the rules as text and is
        // looked up again there.
        for (const TIdText &item : Rules.Items(row))
            box->addItem(item.Text, item.Id);
        return box;
    }
    auto *line = new QLineEdit(parent);
    // Sends the key presses of this editor through eventFilter, which decides what may be typed.
    line->installEventFilter(this);
    return line;
}

void TfmSetSepImpProp::RowEdited(QWidget *editor, TRow row)
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // A refused choice leaves the rows as the rules hold them: the old text comes back.
        Rules.Choose(row, box->currentText());
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // The text must be stored first, because Edited reads the row from the rules and not from
        // the editor.
        Rules.SetText(row, line->text());
        Rules.Edited(row);
    }
    // Also needed after a refused choice, since the rules may have cleared the milling rows.
    ShowTexts();
    ReloadSection();
}

void TfmSetSepImpProp::ReloadSection()
{
    // Loads both part contours again, because a new milling changes their shape as well as their
    // place.
    Section.ReloadParts(vh::text::leadingFloat(Rules.Text(TRow::Part1Distance)));
    PaintBox->update();
}

bool TfmSetSepImpProp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Keys without text, such as the arrows, always pass. Returning true swallows the key
        // before the editor sees it.
        if (!text.isEmpty() && !TSepImpPropRules::KeyAccepted(text.front()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSetSepImpProp::cxButton1Click()
{
    // An open editor hands its text over first.
    if (QWidget *editor = Insp->focusWidget(); editor && editor != Insp)
        Insp->setFocus();
    // Asked only after the focus has moved, since handing over the last text can change the widths
    // or replace one with the message that no profile fits.
    if (Rules.CanClose())
        accept();
    else
        ShowMsg(QStringLiteral("Заданы не правильные параметры! Проверьте размеры"), vh::ui::MbOk);
}

// Accepting, rejecting and closing the window all come through here, so the highlights are cleared
// whichever way the dialog ends. Edits already written into the bar stay, also when the dialog is
// dismissed without OK.
void TfmSetSepImpProp::done(int result)
{
    Rules.Close();
    QDialog::done(result);
}
