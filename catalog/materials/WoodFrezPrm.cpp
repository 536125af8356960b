/*
 * Builds the milling dialog and moves values between its controls and the current record of the
 * wood module's Frez dataset. LoadCutter decodes the record into the controls and has to be called
 * for them to show it; Params goes the other way, and cxButton1Click encodes its result, posts and
 * closes. The drawing takes a separate path: LoadDxf posts it at once, so cancelling the dialog
 * does not bring the old one back. Each post runs Frez's afterPost handler, so an error in
 * applying it surfaces here as an exception.
 */
#include "catalog/materials/WoodFrezPrm.h"

#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/FileChoice.h"
#include "catalog/materials/WoodDM.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace catalog {

namespace {

using vh::db::Value;
using namespace vh::ui;

const QString Attention = QStringLiteral("Внимание");
const QString Failure = QStringLiteral("Ошибка");

// A radio group that may also show no choice.
void ClearChoice(QButtonGroup *group)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and then restored.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TfmWoodFrezPrm::TfmWoodFrezPrm(TWoodDM &wood, QWidget *parent) : QDialog(parent), FWood(wood)
{
    setObjectName(QStringLiteral("fmWoodFrezPrm"));
    setWindowTitle(QStringLiteral("Параметры фрезеровки"));
    cbPriority = new QComboBox(this);
    // Text and index agree, 0 to 7, so LoadCutter and Params use the index itself as the priority.
    // The index -1 stands for no choice.
    for (int i = 0; i < 8; ++i)
        cbPriority->addItem(QString::number(i));
    cbPriority->setCurrentIndex(-1);
    chExtension = new QCheckBox(QStringLiteral("Требуется доборник"), this);
    chWithOutOper = new QCheckBox(QStringLiteral("Операция без обработки"), this);
    rbLongitudinal = new QRadioButton(QStringLiteral("Продольная"), this);
    rbEnd = new QRadioButton(QStringLiteral("Торцевая"), this);
    // The milling buttons and the plank buttons get groups of their own, which ClearChoice needs
    // in order to empty them.
    FMilling = new QButtonGroup(this);
    FMilling->addButton(rbLongitudinal);
    FMilling->addButton(rbEnd);
    edDepth = new QLineEdit(QStringLiteral("0"), this);
    auto *depthLabel = new QLabel(QStringLiteral("Глубина"), this);
    auto *mmLabel = new QLabel(QStringLiteral("мм"), this);
    chMitre = new QCheckBox(QStringLiteral("обработка на \"ус\""), this);

    // This pair has no button group: radio buttons with the same parent exclude each other by
    // default, and these two share the distance box.
    rbAnyDistance = new QRadioButton(QStringLiteral("Не важно"), this);
    rbExactDistance = new QRadioButton(QStringLiteral("Точно"), this);
    rbAnyDistance->setChecked(true);
    edDistance = new QLineEdit(QStringLiteral("0"), this);
    rbOpen = new QRadioButton(QStringLiteral("Открыта"), this);
    rbClosed = new QRadioButton(QStringLiteral("Закрыта"), this);
    FPlank = new QButtonGroup(this);
    FPlank->addButton(rbOpen);
    FPlank->addButton(rbClosed);
    rbOpen->setChecked(true);

    chDxf = new QCheckBox(this);
    // The box is only an indicator: it takes neither mouse nor focus, and its state is set by
    // ShowDxfLoaded and ShowDxfNotLoaded. loadDxfFromFile_Click reads it to learn whether there is
    // a drawing to overwrite.
    chDxf->setAttribute(Qt::WA_TransparentForMouseEvents);
    chDxf->setFocusPolicy(Qt::NoFocus);
    btLoadDxf = new QPushButton(QStringLiteral("Загрузить..."), this);
    btClearDxf = new QPushButton(QStringLiteral("Очистить"), this);
    cbBeadLine = new QComboBox(this);
    // The order has to follow the values of TWoodBeadLine, since the index is cast to it and back:
    // the second item is the value 1.
    cbBeadLine->addItems({QStringLiteral("стеклопакета"), QStringLiteral("створки"), QStringLiteral("импоста")});
    cbBeadLine->setCurrentIndex(0);
    btOk = new QPushButton(QStringLiteral("ОК"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btOk->setDefault(true);

    auto *distance = new QGroupBox(QStringLiteral(" Расстояние от края фрез до планки "), this);
    auto *dl = new QGridLayout(distance);
    dl->addWidget(rbAnyDistance, 0, 0);
    dl->addWidget(rbExactDistance, 1, 0);
    dl->addWidget(edDistance, 1, 1);
    auto *type = new QGroupBox(QStringLiteral(" Тип "), this);
    auto *tl = new QGridLayout(type);
    tl->addWidget(rbOpen, 0, 0);
    tl->addWidget(rbClosed, 0, 1);
    auto *planks = new QGroupBox(QStringLiteral(" Накладные планки (алюминий) "), this);
    auto *pl = new QVBoxLayout(planks);
    pl->addWidget(distance);
    pl->addWidget(type);
    auto *dxf = new QGroupBox(QStringLiteral(" Чертёж DXF "), this);
    auto *xl = new QHBoxLayout(dxf);
    xl->addWidget(chDxf);
    xl->addWidget(btLoadDxf);
    xl->addWidget(btClearDxf);
    auto *bead = new QGroupBox(QStringLiteral("Глубина штапика"), this);
    auto *bl = new QHBoxLayout(bead);
    bl->addWidget(new QLabel(QStringLiteral("По линии"), this));
    bl->addWidget(cbBeadLine);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Приоритет выполнения"), this), 0, 0);
    layout->addWidget(cbPriority, 0, 1);
    layout->addWidget(chExtension, 1, 0, 1, 2);
    layout->addWidget(chWithOutOper, 2, 0, 1, 2);
    layout->addWidget(rbLongitudinal, 3, 0);
    layout->addWidget(rbEnd, 3, 1);
    auto *depth = new QHBoxLayout;
    depth->addWidget(depthLabel);
    depth->addWidget(edDepth);
    depth->addWidget(mmLabel);
    layout->addLayout(depth, 4, 0, 1, 2);
    layout->addWidget(chMitre, 5, 0, 1, 2);
    layout->addWidget(planks, 6, 0, 1, 2);
    layout->addWidget(dxf, 7, 0, 1, 2);
    layout->addWidget(bead, 8, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons, 9, 0, 1, 2);

    for (QWidget *w : std::initializer_list<QWidget *>{rbLongitudinal, rbEnd, edDepth, depthLabel, mmLabel})
        connect(chWithOutOper, &QCheckBox::toggled, w, &QWidget::setEnabled);
    connect(chWithOutOper, &QCheckBox::toggled, this, [this] { chWithOutOperClick(); });
    connect(rbExactDistance, &QRadioButton::toggled, this, [this] { rgSizeALPropertiesChange(); });
    // These handlers can throw, and Qt does not support exceptions leaving a slot, so they run
    // inside runGuarded.
    connect(btLoadDxf, &QPushButton::clicked, this, [this] { runGuarded([this] { loadDxfFromFile_Click(); }); });
    connect(btClearDxf, &QPushButton::clicked, this, [this] { runGuarded([this] { clearDxf_Click(); }); });
    connect(btOk, &QPushButton::clicked, this, [this] { runGuarded([this] { cxButton1Click(); }); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The toggled signal is emitted only on a change, so the starting state of the controls is set
    // by direct calls.
    chWithOutOperClick();
    rgSizeALPropertiesChange();
    ShowDxfNotLoaded();
}

void TfmWoodFrezPrm::chWithOutOperClick()
{
    const bool on = chWithOutOper->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{rbLongitudinal, rbEnd, edDepth})
        w->setEnabled(on);
}

void TfmWoodFrezPrm::rgSizeALPropertiesChange() { edDistance->setEnabled(rbExactDistance->isChecked()); }

void TfmWoodFrezPrm::ShowDxfLoaded()
{
    chDxf->setChecked(true);
    chDxf->setText(QStringLiteral("Загружен"));
    btClearDxf->setEnabled(true);
}

void TfmWoodFrezPrm::ShowDxfNotLoaded()
{
    chDxf->setChecked(false);
    chDxf->setText(QStringLiteral("Не загружен"));
    btClearDxf->setEnabled(false);
}

void TfmWoodFrezPrm::LoadCutter()
{
    const vh::db::DataSet &frez = FWood.Frez;
    const TWoodCutterParams p = DecodeWoodCutterPurp(frez.fieldByName(QStringLiteral("PURP")).asInteger(),
                                                     frez.fieldByName(QStringLiteral("TYPE_WANK_SIDE")).asInteger());
    chWithOutOper->setChecked(p.WithoutProcessing);
    chWithOutOperClick();
    chExtension->setChecked(p.NeedsExtension);
    // The choice of the cutter shown before has to be cleared first: setChecked(false) has no
    // effect on the checked button of an exclusive group, so a cutter with neither kind of milling
    // would keep the old one.
    ClearChoice(FMilling);
    rbLongitudinal->setChecked(p.Longitudinal);
    // Should both flags be set, longitudinal wins.
    rbEnd->setChecked(p.EndMilling && !p.Longitudinal);
    chMitre->setChecked(p.Mitre);
    edDepth->setText(vh::text::floatToStr(frez.fieldByName(QStringLiteral("DEPTH")).asFloat()));
    ClearChoice(FPlank);
    if (p.Plank == TWoodPlankType::Closed)
        rbClosed->setChecked(true);
    else if (p.Plank == TWoodPlankType::Open)
        rbOpen->setChecked(true);
    (p.ExactDistance ? rbExactDistance : rbAnyDistance)->setChecked(true);
    // One decimal, as the column keeps it, in the locale's form that "ОК" reads back.
    if (p.ExactDistance)
        edDistance->setText(vh::text::formatFixed(frez.fieldByName(QStringLiteral("DPTH_AL_WD")).asFloat(), 1));
    cbPriority->setCurrentIndex(p.Priority);
    cbBeadLine->setCurrentIndex(static_cast<int>(p.BeadLine));
    // The drawing is not parsed here; only whether PIC holds bytes matters.
    if (frez.fieldByName(QStringLiteral("PIC")).asBytes().isEmpty())
        ShowDxfNotLoaded();
    else
        ShowDxfLoaded();
}

TWoodCutterParams TfmWoodFrezPrm::Params() const
{
    TWoodCutterParams p;
    p.NeedsExtension = chExtension->isChecked();
    p.WithoutProcessing = chWithOutOper->isChecked();
    p.Longitudinal = rbLongitudinal->isChecked();
    p.EndMilling = rbEnd->isChecked();
    p.Mitre = chMitre->isChecked();
    // An emptied group reads back as None, so loading and saving a cutter without a plank type
    // keeps it without one.
    p.Plank = rbOpen->isChecked()     ? TWoodPlankType::Open
              : rbClosed->isChecked() ? TWoodPlankType::Closed
                                      : TWoodPlankType::None;
    p.ExactDistance = rbExactDistance->isChecked();
    // This is -1 when nothing is chosen. The bead line below allows no such value, so no choice
    // there becomes the first item.
    p.Priority = cbPriority->currentIndex();
    p.BeadLine = static_cast<TWoodBeadLine>(std::max(0, cbBeadLine->currentIndex()));
    return p;
}

void TfmWoodFrezPrm::cxButton1Click()
{
    const TWoodCutterParams p = Params();
    // Read with the locale's separator; a text that is no number throws the conversion error.
    const double depth = static_cast<double>(vh::text::strToFloat(edDepth->text()));
    vh::db::DataSet &frez = FWood.Frez;
    frez.edit();
    try {
        frez.fieldByName(QStringLiteral("PURP")).setValue(Value(EncodeWoodCutterPurp(p)));
        frez.fieldByName(QStringLiteral("DEPTH")).setValue(Value(depth));
        // The enumerator's number is what the column stores and what LoadCutter hands to the
        // decoder, so renumbering TWoodPlankType would change the meaning of existing records.
        frez.fieldByName(QStringLiteral("TYPE_WANK_SIDE")).setValue(Value(static_cast<int32_t>(p.Plank)));
        // With "Не важно" the column is not touched and keeps its earlier distance.
        if (p.ExactDistance)
            frez.fieldByName(QStringLiteral("DPTH_AL_WD")).setValue(Value(LocalTextToFloat(edDistance->text())));
        frez.post();
    } catch (...) {
        // post() can also throw from the afterPost handler, when the record may have left edit
        // mode already; cancel is for a record still being edited.
        if (frez.state() != vh::db::DataSetState::Browse)
            frez.cancel();
        throw;
    }
    // Reached only after a successful post; an error leaves the dialog open with what was typed.
    accept();
}

void TfmWoodFrezPrm::LoadDxf(const QString &fileName)
{
    // The whole file is read before edit(), so a file that cannot be opened leaves the cutter
    // untouched. No bytes, from an empty path or an empty file, are stored as NULL.
    QByteArray bytes;
    if (!fileName.isEmpty()) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        bytes = file.readAll();
    }
    vh::db::DataSet &frez = FWood.Frez;
    frez.edit();
    try {
        frez.fieldByName(QStringLiteral("PIC")).setValue(bytes.isEmpty() ? Value() : Value(bytes));
        frez.post();
    } catch (...) {
        if (frez.state() != vh::db::DataSetState::Browse)
            frez.cancel();
        throw;
    }
}

void TfmWoodFrezPrm::loadDxfFromFile_Click()
{
    // The question is asked only when there is a drawing to lose.
    if (chDxf->isChecked() && messageBox(QStringLiteral("Загрузка файла, сотрет содержимое. Продолжить?"), Attention,
                                         MbYesNo | MbTopMost) != IdYes)
        return;
    const QString fileName =
        ChooseFile(this, "odDxf", QStringLiteral("DXF files (*.dxf)"), QFileDialog::AcceptOpen, QStringLiteral("dxf"));
    // A cancelled choice must stop here: LoadDxf takes an empty path as the order to clear the
    // drawing.
    if (fileName.isEmpty())
        return;
    try {
        LoadDxf(fileName);
        ShowDxfLoaded();
    } catch (const std::exception &) {
        messageBox(QStringLiteral("Ошибка при загрузке файла"), Failure, MbIconError);
        ShowDxfNotLoaded();
    }
}

void TfmWoodFrezPrm::clearDxf_Click()
{
    if (messageBox(QStringLiteral("Вы уверены, что хотите удалить DXF?"), Attention, MbYesNo | MbTopMost) != IdYes)
        return;
    // If the clearing fails, ShowDxfNotLoaded is skipped and the indicator still says that a
    // drawing is there.
    try {
        LoadDxf({});
        ShowDxfNotLoaded();
    } catch (const std::exception &) {
        messageBox(QStringLiteral("Возникла ошибка при удалении DXF"), Failure, MbIconError | MbTopMost);
    }
}

} // namespace catalog
