/*
 * Keeps two pages of 25 checkable buttons and turns their clicks into a choice reported to one
 * handler. Loading decides for each button its look, its visibility and its click kind; a click
 * then goes through Clicked, which keeps at most one button down and dispatches on that kind.
 * Template and shape clicks pass through ButtonClick, which records the selection first, while
 * decor clicks go straight to the handler. Button index, click kind and the Tag property have to
 * stay in step, as the two load methods share the plug-in page.
 */
#include "designer/ui/dialogs/buttons/GmtrFrame.h"

#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/PlugInTables.h"

#include <QBitmap>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Columns also serves as the row count: 5 x 5 gives the 25 buttons of a page and must agree with
// TemplateCount and PlugInCount.
constexpr int Cell = 75, Columns = 5;
// Template pictures keep olive where they are see-through, the plug-ins' pictures red.
constexpr QRgb TemplateTransparent = qRgb(128, 128, 0);
constexpr QRgb PlugInTransparent = qRgb(255, 0, 0);

// The four 75 x 75 cells of a button picture (up, disabled, clicked, down) as the button's icon.
QIcon GlyphIcon(const QImage &picture, QRgb transparent)
{
    // The mask compares whole 32-bit pixels, so only the exact transparent colour drops out; a
    // slightly different shade stays visible.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Cells lie side by side: index 2 is cut from x = 150 to 224.
    const auto cell = [&image, transparent](int index) {
        QPixmap glyph = QPixmap::fromImage(image.copy(index * Cell, 0, Cell, Cell));
        glyph.setMask(QBitmap::fromImage(
            image.copy(index * Cell, 0, Cell, Cell).createMaskFromColor(transparent, Qt::MaskInColor)));
        return glyph;
    };
    QIcon icon;
    icon.addPixmap(cell(0), QIcon::Normal, QIcon::Off);
    icon.addPixmap(cell(1), QIcon::Disabled);
    icon.addPixmap(cell(2), QIcon::Active, QIcon::Off);
    icon.addPixmap(cell(3), QIcon::Normal, QIcon::On);
    // The down picture is set for Active as well, so a pressed button keeps its look under the
    // mouse.
    icon.addPixmap(cell(3), QIcon::Active, QIcon::On);
    return icon;
}

void Dress(QToolButton *button, const QString &hint, const QImage &picture, QRgb transparent)
{
    button->setToolTip(hint);
    // Any text is cleared here, so a caller that wants a number on the button sets it after Dress.
    button->setText(QString());
    button->setIcon(picture.isNull() ? QIcon() : GlyphIcon(picture, transparent));
    button->setIconSize(QSize(Cell - 4, Cell - 4));
    button->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button->setVisible(true);
}

} // namespace

TGmtrFrame::TGmtrFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GmtrFrame"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Стандарт"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Не стандарт"));
    for (QWidget *page : {TabSheet1, TabSheet2}) {
        auto *grid = new QGridLayout(page);
        grid->setSpacing(0);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (int i = 0; i < Columns * Columns; ++i) {
            // The second page continues the numbering: its first button has index 25 and the name
            // SpeedButton26.
            const int index = page == TabSheet1 ? i : TemplateCount + i;
            auto *button = new QToolButton(page);
            button->setObjectName(QStringLiteral("SpeedButton%1").arg(index + 1));
            button->setFixedSize(Cell, Cell);
            button->setAutoRaise(true);
            button->setCheckable(true);
            // Tag is the slot number that SlotOf reads back; 0 marks a button without a slot.
            button->setProperty("Tag", page == TabSheet1 ? index + 1 : 0);
            grid->addWidget(button, i / Columns, i % Columns);
            connect(button, &QToolButton::clicked, this, [this, index] { Clicked(index); });
            SpeedButtons[size_t(index)] = button;
        }
    }
}

void TGmtrFrame::LoadButtons(THandler handler)
{
    for (int i = 0; i < TemplateCount; ++i)
        SetupTemplateButton(i);
    FHandler = std::move(handler);
    // Forgets the decor plug-ins of an earlier load, so DecorOf returns none once the page shows
    // shapes.
    FDecors.fill(nullptr);
    for (int i = 0; i < PlugInCount; ++i) {
        QToolButton *button = SpeedButtons[size_t(TemplateCount + i)];
        const TGmtPlugin &shape = GmtPlugins[size_t(i)];
        button->setProperty("Tag", 0);
        if (shape.Module.isLoaded()) {
            // The tooltip is more than a hint: ButtonClick takes the shape's name from it.
            Dress(button, shape.FileName, shape.Button, PlugInTransparent);
            FClicks[size_t(TemplateCount + i)] = TClick::Frame;
        } else {
            button->hide();
            FClicks[size_t(TemplateCount + i)] = TClick::None;
        }
    }
}

// Leaves the template page as it is, but replaces the handler for both pages.
void TGmtrFrame::LoadDecorButtons(THandler handler, int32_t type)
{
    FHandler = std::move(handler);
    FDecors.fill(nullptr);
    for (int i = 0; i < PlugInCount; ++i) {
        SpeedButtons[size_t(TemplateCount + i)]->hide();
        FClicks[size_t(TemplateCount + i)] = TClick::None;
    }
    // Counts accepted plug-ins only, so the buttons fill without gaps: matches at table positions
    // 2 and 5 land on SpeedButton26 and SpeedButton27. Shapes, by contrast, keep the button of
    // their table position.
    int next = 0;
    for (const TDekPlugin &decor : DekPlugins) {
        if (next == PlugInCount)
            break;
        if (!decor.Module.isLoaded() || decor.PlugType != type)
            continue;
        Dress(SpeedButtons[size_t(TemplateCount + next)], decor.FileName, decor.Button, PlugInTransparent);
        FClicks[size_t(TemplateCount + next)] = TClick::Owner;
        // Keeps the address of the table entry, so DekPlugins must not move its entries while
        // these buttons are in use.
        FDecors[size_t(next)] = &decor;
        ++next;
    }
}

void TGmtrFrame::SetupTemplateButton(int index)
{
    QToolButton *button = SpeedButtons[size_t(index)];
    const int slot = index + 1;
    const TTemplateFiles files = TemplateFilesOf(ConstrPath, slot);
    TClick &click = FClicks[size_t(index)];
    click = TClick::None;
    // The picture alone makes a usable button; the data file is read only when it is pressed.
    const QImage picture = ConstrPath.isEmpty() ? QImage() : QImage(files.Picture, "BMP");
    if (!picture.isNull()) {
        Dress(button, QString(), picture, TemplateTransparent);
        click = TClick::Frame;
    } else if (!ConstrPath.isEmpty() && QFileInfo::exists(files.Data)) {
        Dress(button, QString(), QImage(), TemplateTransparent);
        button->setText(QString::number(slot));
        click = TClick::Frame;
    } else {
        button->hide();
    }
    // Read only while loading, so AllClickable has to be set before LoadButtons. A slot without
    // files becomes clickable here but stays hidden until ShowAllTemplateButtons.
    if (AllClickable)
        click = TClick::Frame;
}

void TGmtrFrame::UnpressAll()
{
    // setChecked emits no clicked signal, so the handler is not called and Selected keeps its
    // value.
    for (QToolButton *button : SpeedButtons)
        button->setChecked(false);
}

void TGmtrFrame::ShowAllTemplateButtons()
{
    for (int i = 0; i < TemplateCount; ++i) {
        QToolButton *button = SpeedButtons[size_t(i)];
        // isHidden tells an explicitly hidden button; isVisible would also be false for every
        // button of a page not on screen.
        if (button->isHidden()) {
            // A free slot shows its number, as one that has only its data file.
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setText(QString::number(i + 1));
        }
        button->setVisible(true);
    }
}

QToolButton *TGmtrFrame::FindSpeedButton(const QString &name) const
{
    for (QToolButton *button : SpeedButtons)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

int TGmtrFrame::SlotOf(const QToolButton *button) { return button ? button->property("Tag").toInt() : 0; }

const TDekPlugin *TGmtrFrame::DecorOf(const QToolButton *button) const
{
    for (int i = 0; i < PlugInCount; ++i)
        if (SpeedButtons[size_t(TemplateCount + i)] == button)
            return FDecors[size_t(i)];
    return nullptr;
}

// The button has already toggled when this runs, so isChecked gives the state after the click.
void TGmtrFrame::Clicked(int index)
{
    QToolButton *button = SpeedButtons[size_t(index)];
    // At most one button is down; a second click on the down one raises it.
    if (button->isChecked())
        for (QToolButton *other : SpeedButtons)
            if (other != button)
                other->setChecked(false);
    switch (FClicks[size_t(index)]) {
    case TClick::None:
        // Undoes the toggle, so a button without an action never stays down.
        button->setChecked(false);
        break;
    case TClick::Frame:
        ButtonClick(button);
        break;
    case TClick::Owner:
        if (FHandler)
            FHandler(button);
        break;
    }
}

// Runs for the raising click too, with the same Selected; a handler that cares must look at
// isChecked. The choice is stored before the handler is called, so the handler can read it: Tag 7
// gives the data file of slot 7, Tag 0 the tooltip as a shape name.
void TGmtrFrame::ButtonClick(QToolButton *sender)
{
    if (!sender)
        return;
    const int slot = SlotOf(sender);
    if (slot >= 1 && slot <= TemplateCount) {
        Selected = TemplateFilesOf(ConstrPath, slot).Data;
        SelectedIsShape = false;
    } else {
        Selected = sender->toolTip();
        SelectedIsShape = true;
    }
    if (FHandler)
        FHandler(sender);
}
