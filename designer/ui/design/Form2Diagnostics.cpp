/*
 * Fills the design window's debug group and answers its controls, together with the context-menu
 * commands that inspect or export the clicked item. The controls are made late: a hook on the
 * group builds them at its first show, and the point listing builds them itself because it writes
 * to the memo. From then on the handlers read the edits and boxes directly, while the view queries
 * must also answer before any box exists. The milling-code parts are the one state shared between
 * windows; the other commands work on the frames of this window's block or on the item in the
 * popup menu's tag.
 */
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Points.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/ImpostDraw.h"
#include "designer/model/bar/SideSeg.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/sketch/Dxf.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WindowHook.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/dialogs/DebugInf.h"
#include "designer/util/MessageUtils.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Numbers.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The items of a milling-code radio group with the value each adds.
struct TFrezItem {
    const char *text;
    int32_t value;
};

// The outer index is the group number, 0 to 4, in the order of FrezCaptions and RadioGroup1 to
// RadioGroup5; the inner index is the id of the radio button. Reordering an inner list is
// harmless, because buttons and values both come from it, but moving a whole group means moving
// its caption and handler too. An item of value 0 leaves the code as if nothing were chosen in its
// group.
const std::vector<std::vector<TFrezItem>> &FrezGroups()
{
    static const std::vector<std::vector<TFrezItem>> groups = {
        {{"Импост", 8}, {"Створка", 16}, {"Рама оконная", 32}, {"Рама дверная", 64}, {"Вн. доборник", 2056},
         {"Штульп ств", 4112}, {"Створка дверная", 8208}},
        {{"Левая", 2}, {"Правая", 0}, {"Верхняя", 0}, {"Низ", 1}},
        {{"Наружная", 1024}, {"Внутренняя", 512}},
        {{"Горизонтальная", 0}, {"Вертикальная", 4}},
        {{"Створка", 128}, {"Глухарь", 0}},
    };
    return groups;
}

const char *const FrezCaptions[] = {"Назначение", "Положение", "Сторона", "Ориентация", "Примыкание"};

// The parts of the milling code are one per process, shared by every design window.
int32_t FrezParts[5] = {};

QString PointText(TGeoPoint p)
{
    return QStringLiteral("x = %1; y = %2;").arg(vh::text::floatToStr(p.X), vh::text::floatToStr(p.Y));
}

// The cast keeps whole numbers only, so the coordinates typed for the angle lose any fraction.
int32_t ReadInt(const QLineEdit *edit) { return int32_t(vh::text::leadingInt(edit->text())); }

// Makes the debug group's controls when the group first shows.
class TDiagnosticsHook final : public TWindowHook {
public:
    explicit TDiagnosticsHook(TForm2 *window) : TWindowHook(window), m_window(window)
    {
        window->nbDebug->installEventFilter(this);
    }

    // Every show of the group comes through here, not just the first; the build returns at once
    // when the controls exist. The false result lets the event travel on to the group, which still
    // has to handle its own showing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == m_window->nbDebug)
            m_window->BuildDiagnosticControls();
        return false;
    }

private:
    TForm2 *m_window;
};

} // namespace

// Runs with the window's construction of its menus: DXF1 is looked up rather than added, so the
// popup menu must already hold it. The four other items are added here.
void TForm2::BuildDiagnostics()
{
    new TDiagnosticsHook(this);
    connect(FPopupMenu1->Item(QStringLiteral("DXF1")), &QAction::triggered, this, &TForm2::DXF1Click);
    const std::pair<const char *, const char *> items[] = {
        {"N69", "список отрезков"},
        {"allplane1", "список отрезков для all plane"},
        {"allplane2", "список родителя отрезков для all plane"},
        {"allplane3", "список всех отрезков для all plane"},
    };
    // Paired with items by position. The loop counts items, so an entry added there needs its
    // handler at the same index here, or the loop reads past the end of this array.
    void (TForm2::*const itemHandlers[])() = {&TForm2::N69Click, &TForm2::allplane1Click, &TForm2::allplane2Click,
                                              &TForm2::allplane3Click};
    for (size_t i = 0; i < std::size(items); ++i) {
        QAction *item = FPopupMenu1->AddItem(QString::fromLatin1(items[i].first), QString::fromUtf8(items[i].second));
        connect(item, &QAction::triggered, this, itemHandlers[i]);
    }
}

void TForm2::BuildDiagnosticControls()
{
    // E_FrezPrm doubles as the mark that the controls were built. Without this test a second show
    // of the group, or a listing after it, would add a second set of controls and redirect the
    // members to it.
    if (E_FrezPrm)
        return;
    QWidget *body = nbDebug->Body();
    QLayout *layout = nbDebug->BodyLayout();
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto line = [&](const char *name, const char *text) {
        auto *edit = named(new QLineEdit(QString::fromUtf8(text), body), name);
        layout->addWidget(edit);
        return edit;
    };
    // A null handler makes a box that does nothing when clicked; its state just waits to be read.
    const auto check = [&](const char *name, const char *text, void (TForm2::*handler)()) {
        auto *box = named(new QCheckBox(QString::fromUtf8(text), body), name);
        layout->addWidget(box);
        if (handler)
            connect(box, &QCheckBox::clicked, this, handler);
        return box;
    };
    const auto button = [&](const char *name, const char *text, void (TForm2::*handler)()) {
        auto *b = named(new QPushButton(QString::fromUtf8(text), body), name);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };

    void (TForm2::*const frezHandlers[])() = {&TForm2::RadioGroup1Click, &TForm2::RadioGroup2Click,
                                              &TForm2::RadioGroup3Click, &TForm2::RadioGroup4Click,
                                              &TForm2::RadioGroup5Click};
    // Holds the addresses of the members, so that the loop can store each new button group in its
    // own RadioGroup field.
    QButtonGroup **frezGroups[] = {&RadioGroup1, &RadioGroup2, &RadioGroup3, &RadioGroup4, &RadioGroup5};
    for (int g = 0; g < 5; ++g) {
        auto *box = new QGroupBox(QString::fromUtf8(FrezCaptions[g]), body);
        box->setObjectName(QStringLiteral("RadioGroup%1").arg(g + 1));
        auto *boxLayout = new QVBoxLayout(box);
        // The button group is no widget and shows nothing; it hands out ids and reports clicks.
        // The visible frame is the box, which owns it and has the same object name.
        auto *group = new QButtonGroup(box);
        group->setObjectName(box->objectName());
        // Ids count from 0 in list order, which makes checkedId() a direct index into the same
        // list in SetFrezPart.
        int id = 0;
        for (const TFrezItem &item : FrezGroups()[size_t(g)]) {
            auto *radio = new QRadioButton(QString::fromUtf8(item.text), box);
            boxLayout->addWidget(radio);
            group->addButton(radio, id++);
        }
        connect(group, &QButtonGroup::idClicked, this, frezHandlers[g]);
        *frezGroups[g] = group;
        layout->addWidget(box);
    }
    // Made after the radio buttons so that it stands below them. Their handlers write to it, which
    // works because a click can come only once this build has returned.
    E_FrezPrm = line("E_FrezPrm", "");

    // Edit1 and Edit3 take x and y of the first point, Edit4 and Edit5 those of the second, and
    // Edit6 below the button receives the angle.
    Edit1 = line("Edit1", "");
    Edit3 = line("Edit3", "");
    Edit4 = line("Edit4", "");
    Edit5 = line("Edit5", "");
    button("Button5", "->", &TForm2::Button5Click);
    button("Button6", "Структура", &TForm2::Button6Click);
    Edit6 = line("Edit6", "");

    CheckBox3 = check("CheckBox3", "поверхности", &TForm2::CheckBox3Click);
    CheckBox5 = check("CheckBox5", "Не рисов. импоста", &TForm2::CheckBox5Click);
    CheckBox6 = check("CheckBox6", "AxesArea", &TForm2::CheckBox6Click);
    Memo1 = named(new QPlainTextEdit(body), "Memo1");
    layout->addWidget(Memo1);
    T_ImgW = line("T_ImgW", "200");
    T_ImgH = line("T_ImgH", "200");
    Edit7 = line("Edit7", "0");
    CheckBox2 = check("CheckBox2", "Все", nullptr);
    CheckBox4 = check("CheckBox4", "Использовать gen", nullptr);
    chInv = check("chInv", "Инв", nullptr);
    button("Button3", "Рисунок конструкции", &TForm2::Button3Click);
    button("Button4", "Рисунок пакета", &TForm2::Button4Click);
    button("B_SprsPict", "Шпрос/декор", &TForm2::B_SprsPictClick);
    button("btFromFile", "из файла", &TForm2::btFromFileClick);
    button("bSTFile", "Записать в файл", &TForm2::bSTFileClick);
    button("btEnChange", "En Ch", &TForm2::btEnChangeClick);
}

// Stores the value of the group's checked button and shows the sum of all five parts. With "Рама
// оконная" (32), "Низ" (1) and "Внутренняя" (512) chosen and the other parts 0, the field shows
// 545. No bit occurs in two different groups, so adding gives the same result as combining bits; a
// new value must keep to that, or sums become ambiguous.
void TForm2::SetFrezPart(int group, QButtonGroup *radio)
{
    const std::vector<TFrezItem> &values = FrezGroups()[size_t(group)];
    const int id = radio->checkedId();
    // checkedId() is -1 while nothing is checked in the group, which counts as 0 here.
    FrezParts[group] = id >= 0 && size_t(id) < values.size() ? values[size_t(id)].value : 0;
    int32_t sum = 0;
    // The parts outlive the window, so the sum can include choices made earlier in another design
    // window whose buttons this one does not show as checked.
    for (const int32_t part : FrezParts)
        sum += part;
    E_FrezPrm->setText(QString::number(sum));
}

void TForm2::RadioGroup1Click() { SetFrezPart(0, RadioGroup1); }
void TForm2::RadioGroup2Click() { SetFrezPart(1, RadioGroup2); }
void TForm2::RadioGroup3Click() { SetFrezPart(2, RadioGroup3); }
void TForm2::RadioGroup4Click() { SetFrezPart(3, RadioGroup4); }
void TForm2::RadioGroup5Click() { SetFrezPart(4, RadioGroup5); }

// Gives the direction from the first point to the second; the factor 180 / GeoPi turns radians
// into degrees.
void TForm2::Button5Click()
{
    const TGeoPoint a{Extended(ReadInt(Edit1)), Extended(ReadInt(Edit3))};
    const TGeoPoint b{Extended(ReadInt(Edit4)), Extended(ReadInt(Edit5))};
    Edit6->setText(vh::text::floatToStr(PntAngleY(PntSub(b, a)) * 180 / GeoPi));
}

// One structure view serves the whole process: while it is open, a click in any design window
// brings that same view forward and does not build one for its own frame. A new view shows the
// first frame of the block, so without frames nothing opens.
void TForm2::Button6Click()
{
    static QPointer<TDebugInf> structureView; // freed on close, which clears this
    if (!structureView) {
        if (!BlockManager || BlockManager->Frames().isEmpty())
            return;
        structureView = new TDebugInf(*BlockManager->Frames().first(), this);
    }
    structureView->show();
    structureView->raise();
}

// Shared by the .dat and DXF commands. An empty result means the user cancelled, and callers stop
// on it.
QString TForm2::RunSaveDialog(const QString &filter, const QString &suffix)
{
    // Made when first needed: a file dialog reads and watches its folder as soon as it exists,
    // which every window being opened would pay for.
    if (!SaveDialog1) {
        SaveDialog1 = new QFileDialog(this);
        SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    }
    // Set on every call because the dialog is reused and would otherwise keep the previous
    // command's file type. The suffix completes a name typed without one: "plan" becomes
    // "plan.dxf" in the DXF export.
    SaveDialog1->setNameFilter(filter);
    SaveDialog1->setDefaultSuffix(suffix);
    if (vh::ui::showModal(SaveDialog1) != vh::ui::mrOk)
        return {};
    return SaveDialog1->selectedFiles().value(0);
}

void TForm2::bSTFileClick()
{
    const QString name = RunSaveDialog(QStringLiteral("*.dat (*.dat)"), QStringLiteral("dat"));
    if (name.isEmpty())
        return;
    const QList<TMainFrame *> frames = BlockFrames();
    // The frames are written to memory first, so an existing file is truncated only after all of
    // them have been serialized.
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    // The stream starts with the number 9 and the frame count, both 32-bit, followed by the frames
    // in block order. A reader needs the count to know where to stop.
    out.i32(9);
    out.i32(int32_t(frames.size()));
    for (const TMainFrame *frame : frames)
        frame->SaveToStream(out);
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Switching editing off is always allowed; only switching it on is refused while Label7 is not
// hidden. isHidden() reads the label's own flag, so the answer stays right when the panel around
// it is not on screen.
void TForm2::btEnChangeClick()
{
    // A position in production stays locked, whatever state the switch had.
    if (!EditEnabled && !Label7->isHidden())
        return;
    SetEditEnabled(!EditEnabled);
}

void TForm2::CheckBox3Click() { RedrawConstruction(); }

void TForm2::CheckBox5Click()
{
    // The switch is the box inverted: a tick turns the bars off.
    DrawBarsSwitch = !CheckBox5->isChecked();
    RedrawConstruction();
}

void TForm2::CheckBox6Click() { RedrawConstruction(); }

// The three queries can be asked while the debug group has never been shown. The boxes are null
// then, and the answer is false, the same as for an unticked box.
bool TForm2::SurfaceView() const { return CheckBox3 && CheckBox3->isChecked(); }
bool TForm2::NoBarsView() const { return CheckBox5 && CheckBox5->isChecked(); }
bool TForm2::AxesAreaChecked() const { return CheckBox6 && CheckBox6->isChecked(); }

// Lists the points of the clicked plane or bar in the memo, replacing its former text. With any
// other tag the memo stays as it was.
void TForm2::N69Click()
{
    // The menu can be used before the debug group was ever shown, and Memo1 does not exist until
    // this call.
    BuildDiagnosticControls();
    QStringList lines;
    const TMenuTag &tag = PopupMenu1().Tag;
    if (TPlane *plane = TagOf<TPlane>(tag)) {
        for (const TPlaneVertex &v : plane->Vertices)
            if (v.Corner)
                lines << PointText(*v.Corner);
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        return;
    }
    TImpost *bar = TagOf<TImpost>(tag);
    if (!bar)
        return;
    lines << QStringLiteral("b: ") + PointText(bar->b) << QStringLiteral("e: ") + PointText(bar->e);
    const std::vector<TSideSeg> segs = bar->GetSideSegments();
    // The heading is written even if a segment has neither point, so the numbers, counted from 0,
    // match the positions in the vector.
    for (size_t i = 0; i < segs.size(); ++i) {
        lines << QStringLiteral("Seg № %1").arg(i);
        for (const TGeoPoint *p : {segs[i].PStart, segs[i].PEnd})
            if (p)
                lines << PointText(*p);
    }
    const std::pair<const TGlassDescr *, const char *> corners[] = {
        {&bar->GlassB1, "b1"}, {&bar->GlassB2, "b2"}, {&bar->GlassE1, "e1"}, {&bar->GlassE2, "e2"}};
    for (const auto &[glass, name] : corners)
        if (!glass->IsSet)
            lines << QStringLiteral("Стекло для ") + QLatin1String(name);
    if (bar->IsArc() && bar->be) {
        lines << QStringLiteral("Арка") << QStringLiteral("0: ") + PointText(bar->be->Points[0])
              << QStringLiteral("99:") + PointText(bar->be->Points[99])
              << QStringLiteral("R = ") + vh::text::floatToStr(bar->be->Radius);
    }
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// Common end of the three allplane commands, which differ in the frames they pass: the clicked
// frame, its parent, or the whole block. Only the last also asks for the sashes' planes.
void TForm2::RebuildPlanesOf(const QList<TMainFrame *> &frames, bool withSashes)
{
    for (TMainFrame *frame : frames) {
        if (withSashes)
            frame->RebuildAllPlanes();
        else
            frame->RebuildPlanes();
    }
}

namespace {


} // namespace

void TForm2::allplane1Click()
{
    if (TMainFrame *frame = TagFrame(PopupMenu1().Tag))
        RebuildPlanesOf({frame}, false);
}

// Does nothing for a frame without a parent, such as an outermost one.
void TForm2::allplane2Click()
{
    TMainFrame *frame = TagFrame(PopupMenu1().Tag);
    if (frame && frame->ParentFrame)
        RebuildPlanesOf({frame->ParentFrame}, false);
}

void TForm2::allplane3Click() { RebuildPlanesOf(BlockFrames(), true); }

void TForm2::cxButton1Click()
{
    if (MainWindow)
        MainWindow->RunInfoMoneyCommand();
}

// Exports the contour and dimensions of the clicked plane. It works only while nothing is selected
// in the drawing.
void TForm2::DXF1Click()
{
    if (!Selection.isEmpty())
        return;
    const QString name = RunSaveDialog(QStringLiteral("*.dxf (*.dxf)"), QStringLiteral("dxf"));
    if (name.isEmpty())
        return;
    TPlane *plane = TagOf<TPlane>(PopupMenu1().Tag);
    TMainFrame *frame = plane ? plane->Owner : nullptr;
    // Scale is a divisor below, so a frame with scale 0 is turned away here, as is one without the
    // profile data that supplies the glass offset.
    if (!frame || !frame->OVBase || frame->Scale == 0)
        return;
    // The offset comes in real units and the contour is in drawing units, hence the division: a
    // delta of 20 at scale 4 shifts the contour by -5. The same scale goes to SetContours along
    // with the segments.
    const double delta = frame->OVBase->GetGlassDelta(frame->ProfSysId, plane->SideProfile());
    std::vector<TPrimInf> segs = plane->OffsetContourEx(true, -delta / frame->Scale);
    // The dimensions are worked out from the contour alone and kept in their own vector, then
    // appended; they must not be measured as part of the contour.
    const std::vector<TPrimInf> dims = plane->ContourDimensionRecords(segs);
    segs.insert(segs.end(), dims.begin(), dims.end());
    TDXF dxf;
    dxf.SetContours(std::move(segs), frame->Scale);
    const QString caption = QStringLiteral("Примечания к чертежу:");
    // Without dialogs, or without an answer from the user, the note is empty and the export still
    // goes ahead.
    const QString note = Dialogs ? Dialogs->GlassComment(caption).value_or(QString()) : QString();
    if (!dxf.WriteFile(name, plane->GlassDescription(), note))
        ShowMsg(QStringLiteral("Не удалось записать файл «%1».").arg(name), vh::ui::MbOk | vh::ui::MbIconError);
}
