// The general settings of the property panel: marking, item count, workshop, non-standard mark,
// extra price and colours, and the drainage check boxes.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/edit/MainFramePanelOps.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WindowHook.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace {

// The keys of the item count: "-" is swallowed, and while windows of the position are in
// production typing is refused.
class TCountKeyFilter final : public TWindowHook {
public:
    explicit TCountKeyFilter(TForm2 *window) : TWindowHook(window), m_window(window) {}

    // Returning true keeps the key from the watched widget, and false lets it through.
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tested before the production check, so "-" vanishes without a message in either state.
        if (key->text() == QLatin1String("-"))
            return true;
        // These keys carry no text but still change the count, so they must be treated like
        // typing.
        const bool step = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
                          key->key() == Qt::Key_PageDown;
        // A visible Label7 is the sign that windows are in production. Then a digit or Up is
        // refused with the message, while a key with neither text nor step, such as Left, still
        // moves the cursor.
        if (m_window->Label7->isHidden() || (key->text().isEmpty() && !step))
            return false;
        ShowMsg(QStringLiteral("Окна позиции в производстве! Редактирование количества окон в позиции не возможно!"),
                vh::ui::MbOk | vh::ui::MbIconError);
        return true;
    }

private:
    TForm2 *m_window;
};

} // namespace

void TForm2::BuildPanelControls()
{
    auto *filter = new TCountKeyFilter(this);
    // The filter sits on the spin box and on its inner line edit, so a key is caught whichever of
    // the two receives it.
    CSpinEdit1->installEventFilter(filter);
    if (QLineEdit *line = CSpinEdit1->findChild<QLineEdit *>())
        line->installEventFilter(filter);
    // One validator for every window: each validator compiles its expression at its first use,
    // and every position of an opened order shows its extra price.
    static QRegularExpressionValidator price(QRegularExpression(QStringLiteral("\\d+((\\.|\\,)(\\d(\\d)?)?)?")));
    // The expression takes digits, then optionally a point or comma with at most two digits: "12",
    // "12," and "12.50" pass, while ".5" and "12.505" cannot be typed. setValidator does not take
    // ownership, so the shared object outlives each window.
    edAddPrice->setValidator(&price);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm2::Edit2Change);
    connect(CSpinEdit1, &QSpinBox::valueChanged, this, &TForm2::CSpinEdit1Change);
    connect(WShop, &QComboBox::currentIndexChanged, this, &TForm2::WShopPropertiesChange);
    connect(CB_un_stand, &QCheckBox::toggled, this, &TForm2::CB_un_standClick);
    connect(edAddPrice, &QLineEdit::textChanged, this, &TForm2::edAddPricePropertiesChange);
    connect(btColorsDop, &QPushButton::clicked, this, &TForm2::btColorsDopClick);

    auto *drainage = new QHBoxLayout();
    drainage->addWidget(new QLabel(QStringLiteral("Дренажи:"), nbConstr->Body()));
    chNoDrenag = new QCheckBox(QStringLiteral("Нет"), nbConstr->Body());
    chNoDrenag->setObjectName(QStringLiteral("chNoDrenag"));
    chReverseDrenag = new QCheckBox(QStringLiteral("Обратный"), nbConstr->Body());
    chReverseDrenag->setObjectName(QStringLiteral("chReverseDrenag"));
    drainage->addWidget(chNoDrenag);
    drainage->addWidget(chReverseDrenag);
    nbConstr->BodyLayout()->addLayout(drainage);
    connect(chNoDrenag, &QCheckBox::toggled, this, &TForm2::chNoDrenagPropertiesEditValueChanged);
    connect(chReverseDrenag, &QCheckBox::toggled, this, &TForm2::chReverseDrenagPropertiesEditValueChanged);
}

void TForm2::HideWorkshopControls()
{
    CB_un_stand->hide();
    WShop->hide();
    Label31->hide();
}

void TForm2::Edit2Change()
{
    // While the main window resets the markings, the text still reaches the frames and is kept as
    // the last marking, but neither the frames nor the window are marked modified.
    const bool reset = MainWindow && MainWindow->ResettingMarking();
    const QString text = Edit2->text();
    for (TMainFrame *frame : BlockFrames()) {
        frame->Marking = text;
        if (!reset)
            frame->SetModified(true);
    }
    if (MainWindow)
        MainWindow->SetLastMarking(text);
    if (!reset)
        SetModified(true);
    RedrawConstruction();
}

// setValue emits valueChanged at once when the number differs. The flag makes CSpinEdit1Change
// return, so a count set by code is not handled as one the user entered.
void TForm2::SetSpinCount(int32_t count)
{
    m_settingCount = 1;
    CSpinEdit1->setValue(count);
    m_settingCount = 0;
}

// CSpinEdit1Change passes true for a new count and false when it puts a refused one back.
void TForm2::SetFramesCount(int32_t count, bool modified)
{
    for (TMainFrame *frame : BlockFrames()) {
        SetMarkerMode(*frame, count);
        frame->SetModified(modified);
    }
}

// The new count is written first and only then checked against the orders, so the old count and
// text are saved before the first write for the way back. Nothing happens while positions are
// being built, while SetSpinCount is at work, or without a position button.
void TForm2::CSpinEdit1Change()
{
    if ((MainWindow && MainWindow->BuildingPositions()) || m_settingCount || !PositionButton)
        return;
    const int32_t oldCount = PositionButton->ItemCount();
    const QString oldText = MainWindow ? MainWindow->LastCountText() : QString();
    // The spin box holds only numbers in its range: its value is always readable.
    int32_t count = CSpinEdit1->value();
    // Zero stands for "keep the old count". The box still shows 0 at this point and gets the real
    // number from SetSpinCount at the end.
    if (count == 0)
        count = oldCount;
    PositionButton->SetItemCount(count);
    if (MainWindow)
        MainWindow->SetLastCountText(QString::number(count));
    if (count != oldCount)
        SetFramesCount(count, true);

    const QList<TMainFrame *> frames = BlockFrames();
    int32_t pvc = 0, wood = 0;
    if (BlockPosition && !frames.isEmpty()) {
        // The change is counted in windows: going from 2 to 5 with 3 frames gives (5 - 2) * 3 = 9,
        // and going from 5 to 4 gives -3. All of it is booked under the kind of the first frame.
        // Outside a block position both numbers stay 0.
        const int32_t added = (count - oldCount) * int32_t(frames.size());
        (frames.first()->WoodKind() != TWoodKind::None ? wood : pvc) = added;
    }
    // Without a main window the count is accepted, which is why the else branch may use MainWindow
    // without a test.
    if (!MainWindow || MainWindow->CheckOrderedCounts(pvc, wood, 0)) {
        // The other windows that own frames of this block must show the same count. SetSpinCount
        // keeps their own handlers from starting this work again.
        if (BlockPosition)
            for (TMainFrame *frame : frames)
                if (auto *owner = dynamic_cast<TForm2 *>(frame->GetOwnerForm()); owner && owner != this) {
                    if (owner->PositionButton)
                        owner->PositionButton->SetItemCount(count);
                    owner->SetSpinCount(count);
                }
        if (MainWindow)
            MainWindow->FitPositionCount(BlockPosition ? nullptr : PositionButton.get());
        PositionButton->SetItemCount(count);
        SetSpinCount(count);
    } else {
        // Button, text, box and frames go back to the saved count. The block's other windows need
        // no undoing, since they are written only in the accepted branch.
        PositionButton->SetItemCount(oldCount);
        MainWindow->SetLastCountText(oldText);
        SetSpinCount(oldCount);
        SetFramesCount(oldCount, false);
    }
    BlockManager->UpdatePrices();
    SetModified(true);
    RedrawConstruction();
}

// toggled also fires when code sets the box. HandlersSuppressed keeps such a change from counting
// as the user's choice, and Loading separately keeps the modified marks off.
void TForm2::CB_un_standClick()
{
    if (!HandlersSuppressed)
        ManualNonStandard = 1;
    const QList<TMainFrame *> frames = BlockFrames();
    // With several frames none of them is marked here, only the window.
    if (!Loading && frames.size() == 1)
        frames.first()->SetModified(true);
    if (!Loading)
        SetModified(true);
}

void TForm2::edAddPricePropertiesChange()
{
    SetModified(true);
    if (!BlockManager->PricesShown())
        BlockManager->ShowPrices(true);
}

// The text is handed out as typed: it may be empty, use a point or a comma, or end in the
// separator, so whoever turns it into a number must allow for that.
QString TForm2::ExtraPriceText() const { return edAddPrice->text(); }

void TForm2::btColorsDopClick()
{
    TExtraColors colors;
    // The order of the four ids is fixed: the comparison and the writing back below rely on the
    // same positions. The dialog fills this copy, so cancelling changes nothing.
    colors.Ids = {ColDopWOTL, ColDopWOTLRal, ColDopWOTLZagl, ColDopUplt};
    if (!Dialogs || !Dialogs->EditExtraColors(this, Mat, IdProfSys, colors))
        return;
    const std::array<int32_t, 4> old{ColDopWOTL, ColDopWOTLRal, ColDopWOTLZagl, ColDopUplt};
    if (colors.Ids != old) {
        ColDopWOTL = colors.Ids[0];
        ColDopWOTLRal = colors.Ids[1];
        ColDopWOTLZagl = colors.Ids[2];
        ColDopUplt = colors.Ids[3];
    }
    lbClUplt->setText(colors.UpltName);
    if (Mat == 2 || Mat == 3) {
        lbClWotl->setText(colors.WotlName);
        lbClWotlZagl->setText(colors.WotlZaglName);
    }
    // After OK the first frame and the window are marked modified even when the ids came back
    // unchanged.
    const QList<TMainFrame *> frames = BlockFrames();
    if (!frames.isEmpty())
        frames.first()->SetModified(true);
    SetModified(true);
    BlockManager->ShowPrices(true);
}

// Bit 1 ticks the reverse box and bit 2 the "none" box. Ticking runs the boxes' handlers, and the
// flag keeps them from writing the mode back to the frame. With mode 3 the second tick clears the
// first, so "none" remains.
void TForm2::SetDrainageChecks(int32_t mode)
{
    m_settingDrainage = 1;
    chReverseDrenag->setChecked(mode & 1);
    chNoDrenag->setChecked(mode & 2);
    m_settingDrainage = 0;
}

// The two boxes exclude each other. Ticking this one unticks the other, whose handler sees this
// box ticked and returns, so the mode is written once. In the same way this handler returns when
// the other box has just unticked it.
void TForm2::chNoDrenagPropertiesEditValueChanged()
{
    if (chNoDrenag->isChecked())
        chReverseDrenag->setChecked(false);
    else if (chReverseDrenag->isChecked())
        return;
    WriteDrainageMode();
}

// The mirror of the handler above; the two must be changed together, or a switch from one box to
// the other would write the mode twice or not at all.
void TForm2::chReverseDrenagPropertiesEditValueChanged()
{
    if (chReverseDrenag->isChecked())
        chNoDrenag->setChecked(false);
    else if (chNoDrenag->isChecked())
        return;
    WriteDrainageMode();
}

// Nothing is written while SetDrainageChecks is at work or when the block manager gives no single
// frame.
void TForm2::WriteDrainageMode()
{
    TMainFrame *frame = BlockManager ? BlockManager->GetSingleFrame() : nullptr;
    if (m_settingDrainage || !frame)
        return;
    // The reverse of SetDrainageChecks: 2 for "none", 1 for reverse, 0 with both boxes clear.
    frame->DrainageMode = chNoDrenag->isChecked() ? 2 : chReverseDrenag->isChecked() ? 1 : 0;
    frame->SetModified(true);
}
