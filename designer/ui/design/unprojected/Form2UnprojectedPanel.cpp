// The components of an unprojected position: the description panel "Непроектируемая позиция",
// the drawing list "Чертежи" with its menu, and the document viewer; the panel's handlers.
#include "designer/data/UserDM.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/unprojected/UnprojPicList.h"
#include "designer/ui/design/unprojected/UnprojPrice.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/ObjectName.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The right to confirm an unprojected position for work.
constexpr int32_t RightConfirmForWork = 67;

} // namespace

// Must run before BuildUnprojectedButtons, which looks for the form made here and counts on its
// last row being the confirmation box.
void TForm2::BuildUnprojectedComponents()
{
    QWidget *body = nbUnproj->Body();
    auto *form = new QFormLayout();
    nbUnproj->BodyLayout()->addLayout(form);
    eHeight = vh::ui::named(new QLineEdit(body), "eHeight");
    eWidth = vh::ui::named(new QLineEdit(body), "eWidth");
    form->addRow(QStringLiteral("H,мм ="), eHeight);
    form->addRow(QStringLiteral("W,мм ="), eWidth);
    // The price field moves from the body layout into the form. Taking it out of the layout also
    // keeps the form at the index where BuildUnprojectedButtons looks for it.
    nbUnproj->BodyLayout()->removeWidget(ePrice);
    // A valid price set by the program is accepted at once; a typed one when the user leaves it.
    connect(ePrice, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (const std::optional<double> price = UnprojPriceOf(text); price && !ePrice->isModified())
            AcceptedUnprojPrice = *price;
    });
    // Set after the connection above, so that the change reaches the handler and the starting zero
    // can become the accepted price.
    ePrice->setText(FormatMoney(0));
    form->addRow(QStringLiteral("Стоимость изделия"), ePrice);
    chConfirm = vh::ui::named(new QCheckBox(QStringLiteral("В работу"), body), "chConfirm");
    form->addRow(chConfirm);

    // The document viewer stands beside the picture box in the drawing area, not inside it.
    PicsBox->layout()->removeWidget(oleOutViewer);
    oleOutViewer->setParent(this);
    // The layout of this widget has to be a QGridLayout, because the cast is not checked.
    static_cast<QGridLayout *>(layout())->addWidget(oleOutViewer, 2, 1);
    PicsBox->hide();
    oleOutViewer->hide();

    // textEdited is sent for the user's typing but not for setText, so values filled in by the
    // program don't reach these handlers.
    connect(eHeight, &QLineEdit::textEdited, this, &TForm2::eHeightPropertiesEditValueChanged);
    connect(eWidth, &QLineEdit::textEdited, this, &TForm2::eWidthPropertiesEditValueChanged);
    connect(ePrice, &QLineEdit::textEdited, this, &TForm2::ePricePropertiesEditValueChanged);
    connect(ePrice, &QLineEdit::editingFinished, this, &TForm2::ePriceExit);
    // clicked arrives when the box has already changed, so a refusal has to put the old state
    // back. chConfirmClick runs only after the right has been granted.
    connect(chConfirm, &QCheckBox::clicked, this, [this](bool checked) {
        if (!chConfirmEditing()) {
            // setChecked would send toggled; the blocker keeps the undoing of a refused click from
            // looking like a change.
            const QSignalBlocker quiet(chConfirm);
            chConfirm->setChecked(!checked);
            return;
        }
        chConfirmClick();
    });
    ShowFileDescr = [this](const TUnprojFileItem &item) { ShowUnprojFileDescr(item); };
}

void TForm2::BuildUnprojectedButtons()
{
    QWidget *body = nbUnproj->Body();
    auto *viewerButton = vh::ui::named(new QPushButton(QStringLiteral("..."), body), "btOleViewer");
    auto *formulaButton = vh::ui::named(new QPushButton(QStringLiteral("..."), body), "btPackFormula");
    auto *clearButton = vh::ui::named(new QPushButton(QStringLiteral("X"), body), "btClearOle");
    auto *buttons = new QHBoxLayout();
    for (QPushButton *button : {viewerButton, formulaButton, clearButton})
        buttons->addWidget(button);
    // Between the price and "В работу", the rows made before.
    auto *form = static_cast<QFormLayout *>(nbUnproj->BodyLayout()->itemAt(0)->layout());
    // The form has four rows here: height, width, price and confirmation. rowCount() - 1 is 3, so
    // the buttons take index 3 and the confirmation box moves down to 4.
    form->insertRow(form->rowCount() - 1, buttons);
    btOleViewer = viewerButton;
    btPackFormula = formulaButton;
    btClearOle = clearButton;
    connect(viewerButton, &QPushButton::clicked, this, &TForm2::btOleViewerClick);
    connect(formulaButton, &QPushButton::clicked, this, &TForm2::btPackFormulaClick);
    connect(clearButton, &QPushButton::clicked, this, &TForm2::btClearOleClick);

    auto *viewer = new QVBoxLayout(oleOutViewer);
    auto *fileLabel = vh::ui::named(new QLabel(oleOutViewer), "OleFileLabel");
    auto *openButton = vh::ui::named(new QPushButton(QStringLiteral("Открыть"), oleOutViewer), "OleOpenButton");
    viewer->addWidget(fileLabel);
    viewer->addWidget(openButton);
    viewer->addStretch();
    OleFileLabel = fileLabel;
    OleOpenButton = openButton;
    // Called once the label and the button are stored in their fields.
    ShowOleFile();
    // m_oleFile is read at the click, so the button opens the file that is current then, not the
    // one at build time.
    connect(openButton, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(m_oleFile)); });
}

void TForm2::BuildDrawingList()
{
    // The list is made on first need, and later calls return at once, so callers such as
    // AddPicItem can call this every time. Nothing is built once m_destroyed is set.
    if (lstPics || m_destroyed)
        return;
    lstPics = vh::ui::named(new QTreeWidget(nbLstPic->Body()), "lstPics");
    lstPics->setRootIsDecorated(false);
    lstPics->setHeaderLabels({QStringLiteral("Наименование"), QStringLiteral("Базовый")});
    lstPics->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPics->setContextMenuPolicy(Qt::CustomContextMenu);
    lstPics->setProperty("PopupMenu", QVariant::fromValue(static_cast<QObject *>(pmLstPic)));
    nbLstPic->BodyLayout()->addWidget(lstPics);
    // One row for each menu command, in menu order. The name is also the key by which
    // pmLstPicPopup finds miUnProjPart, so the two must be changed together.
    const struct {
        const char *name;
        const char *caption;
        void (TForm2::*handler)();
    } commands[] = {{"miUnShow", "Показать", &TForm2::miUnShowClick},
                    {"miUnEdit", "Редактировать", &TForm2::miUnEditClick},
                    {"miUnAddPic", "Добавить", &TForm2::miUnAddPicClick},
                    {"miUnProjPart", "Спроектировать часть изделия", &TForm2::miUnProjPartClick},
                    {"miUnAsMainPic", "Использовать как базовый", &TForm2::miUnAsMainPicClick},
                    {"miUnDelPic", "Удалить", &TForm2::miUnDelPicClick}};
    for (const auto &command : commands) {
        connect(pmLstPic.addAction(QString::fromLatin1(command.name), QString::fromUtf8(command.caption)),
                &QAction::triggered, this, command.handler);
    }
    connect(lstPics, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        // This goes first, since it stores the point for the commands and sets which of them are
        // enabled before the menu appears. The point belongs to the viewport, so the viewport maps
        // it to the screen.
        pmLstPicPopup(point);
        pmLstPic->popup(lstPics->viewport()->mapToGlobal(point));
    });
    connect(lstPics, &QTreeWidget::itemDoubleClicked, this, [this] { lstPicsDblClick(); });
}

void TForm2::eHeightPropertiesEditValueChanged()
{
    // While Loading is set, a changed value doesn't count as the user's edit, here and in the
    // handlers below.
    if (!Loading)
        SetModified(true);
}

void TForm2::eWidthPropertiesEditValueChanged()
{
    if (!Loading)
        SetModified(true);
}

void TForm2::ePricePropertiesEditValueChanged()
{
    if (Loading)
        return;
    SetModified(true);
    // Prices are shown again at each edit, even when the text is not a valid price yet.
    // UnprojectedPrice then answers the last accepted one: with 1500 accepted and a refused text
    // in the field, it is still 1500.
    if (BlockManager)
        BlockManager->ShowPrices(true);
}

// A refused text goes back to the last valid price, which is the one the position keeps.
double TForm2::UnprojectedPrice() const { return UnprojPriceOf(ePrice->text()).value_or(AcceptedUnprojPrice); }

void TForm2::ePriceExit()
{
    if (const std::optional<double> price = UnprojPriceOf(ePrice->text())) {
        AcceptedUnprojPrice = *price;
        return;
    }
    // The valid price goes back before the message is shown. The box takes the focus, and if that
    // ends the editing once more, the text is already valid and no second message follows.
    ePrice->setText(FormatMoney(AcceptedUnprojPrice));
    ShowMsg(UnprojPriceRefusal(), vh::ui::MbOk | vh::ui::MbIconWarning);
    ePrice->setFocus();
}

// Answers whether the click on the box may stand. Without UserDM nobody can be checked, so the
// answer is no; during loading the right is not asked for.
bool TForm2::chConfirmEditing()
{
    if (Loading)
        return true;
    // The rights check shows its own refusal.
    return UserDM && UserDM->CheckRight(RightConfirmForWork, 1);
}

void TForm2::chConfirmClick()
{
    // Confirmed mirrors the box and is updated during loading too; only the modified mark is held
    // back then.
    Confirmed = chConfirm->isChecked() ? 1 : 0;
    if (!Loading)
        SetModified(true);
}

void TForm2::btPackFormulaClick()
{
    if (Dialogs)
        Dialogs->EditSketch(IdProfSys, IdClr);
}
