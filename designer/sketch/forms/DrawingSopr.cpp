/*
 * Builds a fillet arc between two sketch items and adds it to the drawing. PickItem hands the
 * clicked items to FSopr, with FStage telling which of the two is being chosen; once FSopr is
 * valid, its first variant appears as an overlay. Stepping moves FVariant through the variants,
 * and a new radius or pick puts it back to 0. ApplyVariant turns the shown variant into an item of
 * the drawing and starts again at stage 1.
 */
#include "designer/sketch/forms/DrawingSopr.h"

#include "designer/sketch/forms/NumberKeys.h"

#include "designer/sketch/DArc.h"
#include "designer/sketch/DSopr.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/DrwEdit.h"
#include "designer/sketch/VHDrawing.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfmDrawingSopr::TfmDrawingSopr(QWidget *Owner, TVHDrawing &Drawing, std::function<void()> Closed)
    : QDialog(Owner, Qt::Tool), FSopr(std::make_unique<TDSopr>(&Drawing, nullptr, nullptr, 50.0)), FDrawing(Drawing),
      FClosed(std::move(Closed))
{
    setObjectName(QStringLiteral("fmDrawingSopr"));
    setWindowTitle(QStringLiteral("Сопряжение"));
    auto *grid = new QGridLayout(this);
    const auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        // An auto-default button would become the default whenever it has the focus; SetStage
        // alone is to decide what Enter presses.
        b->setAutoDefault(false);
        return b;
    };
    btItem1 = button("btItem1", "...1");
    btItem2 = button("btItem2", "...2");
    for (QPushButton *b : {btItem1, btItem2})
        b->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(btItem1, 0, 0);
    grid->addWidget(btItem2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Радиус сопряжения"), this), 1, 0);
    // The same 50 that FSopr is constructed with; keep the two equal. The text is set before
    // textChanged is connected, so it does not reach eRChanged.
    eR = new QLineEdit(QStringLiteral("50"), this);
    eR->setObjectName(QStringLiteral("eR"));
    eR->installEventFilter(this);
    grid->addWidget(eR, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("мм"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Варианты сопряжений"), this), 2, 0);
    btPrev = button("btPrev", "<-");
    btNext = button("btNext", "->");
    grid->addWidget(btPrev, 2, 1);
    grid->addWidget(btNext, 2, 2);
    btApply = button("btApply", "Применить");
    btApply->setEnabled(false);
    btOk = button("btOk", "Да");
    btCancel = button("btCancel", "Отмена");
    grid->addWidget(btApply, 3, 0);
    grid->addWidget(btOk, 3, 1);
    grid->addWidget(btCancel, 3, 2);

    connect(btItem1, &QPushButton::clicked, this, [this] { SetStage(1); });
    connect(btItem2, &QPushButton::clicked, this, [this] { SetStage(2); });
    connect(eR, &QLineEdit::textChanged, this, &TfmDrawingSopr::eRChanged);
    connect(btPrev, &QPushButton::clicked, this, &TfmDrawingSopr::btPrevClick);
    connect(btNext, &QPushButton::clicked, this, &TfmDrawingSopr::btNextClick);
    connect(btApply, &QPushButton::clicked, this, &TfmDrawingSopr::ApplyVariant);
    connect(btOk, &QPushButton::clicked, this, [this] {
        // Does nothing without a valid fillet. After Apply, which resets the picks, this button
        // therefore just closes and does not add the arc twice.
        ApplyVariant();
        accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetStage(1);
}

// Defined here because the header only declares TDSopr, and the unique_ptr needs the complete type
// to delete it.
TfmDrawingSopr::~TfmDrawingSopr() = default;

void TfmDrawingSopr::SetStage(std::uint8_t Stage)
{
    FStage = Stage;
    // Any stage but 1 and 2 leads to the OK button, so Enter accepts the fillet once both items
    // are chosen.
    QPushButton *focus = Stage == 1 ? btItem1 : Stage == 2 ? btItem2 : btOk;
    for (QPushButton *b : {btItem1, btItem2, btOk})
        b->setDefault(b == focus);
    focus->setFocus();
}

void TfmDrawingSopr::ResetFillet()
{
    FSopr->Reset();
    FItem1 = FItem2 = nullptr;
    SetStage(1);
}

void TfmDrawingSopr::PickItem(TDrawingItem *Item)
{
    if (!Item)
        return;
    if (FStage == 1) {
        // The pick also counts when SetItem1 returns false but Item is already the first item, so
        // clicking it again still moves on.
        if (FSopr->SetItem1(Item) || FSopr->Item1() == Item) {
            FItem1 = Item;
            // With the second item already known, as when the user went back through btItem1 to
            // replace the first, there is nothing to go on to.
            if (!FItem2)
                SetStage(2);
        }
    } else if (FStage == 2) {
        if (FSopr->SetItem2(Item) || FSopr->Item2() == Item) {
            FItem2 = Item;
            if (!FItem1)
                SetStage(1);
        }
    }
    // Checked after a pick in any stage. In stage 3 the items stay as they are, but the display
    // returns to variant 0.
    if (FSopr->IsValid()) {
        SetStage(3);
        btApply->setEnabled(true);
        FVariant = 0;
        ShowVariant();
    }
}

void TfmDrawingSopr::ShowVariant()
{
    // FVariant is an index into the variants, so it may be used only when there is at least one.
    if (!FSopr->IsValid() || FSopr->Count() == 0)
        return;
    // Clearing first keeps a single variant on show instead of piling up those already stepped
    // through.
    FDrawing.ClearOverlays();
    FDrawing.AddOverlay(FSopr->Variant(FVariant));
    if (FDrawing.Form())
        FDrawing.Form()->Redraw(false);
}

void TfmDrawingSopr::StepVariant(int Step)
{
    if (!FSopr->IsValid())
        return;
    const int count = FSopr->Count();
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. With 4 variants, a step of -1 from 0 gives -1, then 3; a step of 1 from 3 gives 0.
    if (count > 0)
        FVariant = ((FVariant + Step) % count + count) % count;
    btApply->setEnabled(true);
    ShowVariant();
}

void TfmDrawingSopr::btPrevClick() { StepVariant(-1); }

void TfmDrawingSopr::btNextClick() { StepVariant(1); }

void TfmDrawingSopr::eRChanged(const QString &Text)
{
    // A radius that SetRadius turns down leaves the variant, the overlay and the Apply button as
    // they were.
    if (!FSopr->SetRadius(ReadDecimalText(Text)))
        return;
    FVariant = 0;
    ShowVariant();
    btApply->setEnabled(true);
}

void TfmDrawingSopr::ApplyVariant()
{
    btApply->setEnabled(false);
    if (!FSopr->IsValid() || FSopr->Count() == 0)
        return;
    // The overlay shows an arc held by FSopr, so it goes before ResetFillet resets FSopr.
    FDrawing.ClearOverlays();
    // A reference into FSopr, valid until the reset below. The drawing gets a new arc made from
    // its values, not the variant itself.
    const TDArc &v = *FSopr->Variant(FVariant);
    FDrawing.AddItem(std::make_unique<TDArc>(&FDrawing, v.Begin(), v.End(), v.HeightPoint(), v.Center(), v.Radius()),
                     true);
    ResetFillet();
    if (FDrawing.Form())
        FDrawing.Form()->Redraw(true);
}

void TfmDrawingSopr::done(int Result)
{
    // Closing only hides the window; the sketch window keeps it.
    QDialog::done(Result);
    // Called after QDialog::done, when the window is already hidden; the callback may be empty.
    if (FClosed)
        FClosed();
}

bool TfmDrawingSopr::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != eR || Event->type() != QEvent::KeyPress)
        return false;
    return RefusedNumberKey(*static_cast<QKeyEvent *>(Event), eR->text());
}
