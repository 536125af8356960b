// The sketch window's files, the approximation of selected points and the question on closing.
#include "designer/geometry/CircleFit.h"
#include "designer/geometry/PointFit.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DCircle.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/Dxf.h"
#include "designer/sketch/VHDrawing.h"
#include "designer/sketch/forms/DrawingForm.h"
#include "designer/util/FileUtils.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QFileDialog>

namespace {

// The order of the two entries matters: btExportClick takes index 1 as DXF and any other choice as
// a sketch, so a new filter belongs at the end.
const QString SketchFilter = QStringLiteral("Чертеж Varnholt(*.vhdrw)|*.vhdrw|dxf/2000(*.dxf)|*.dxf");
const QString SketchExt = QStringLiteral(".vhdrw");
const QString DxfExt = QStringLiteral(".dxf");

} // namespace

// Dialog is a reference to the window's own pointer, so the dialog made on the first call is kept
// there and returned by later calls. Name and Save therefore count just once, when the dialog is
// made; the window owns it as its Qt parent.
QFileDialog *TfmDrawing::FileDialog(QFileDialog *&Dialog, const char *Name, bool Save)
{
    // Made when first needed: a file dialog reads and watches its folder from the start.
    if (!Dialog) {
        Dialog = new QFileDialog(this);
        Dialog->setObjectName(QLatin1String(Name));
        Dialog->setOption(QFileDialog::DontUseNativeDialog);
        Dialog->setNameFilters(FileDialogFilters(SketchFilter));
        Dialog->setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        Dialog->setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
    return Dialog;
}

void TfmDrawing::LoadSketch(const QByteArray &Xml)
{
    FDrawing->LoadFromXml(Xml);
    // The baseline is the sketch written out again, not the bytes that were read. SketchChanged
    // compares with SaveToXml, so a file formatted differently, or one converted from DXF, would
    // otherwise count as changed right after opening.
    FSavedXml = FDrawing->SaveToXml();
    if (FDrawing->ExtentIsAbsurd())
        ShowMsg(QStringLiteral("Чертеж простирается дальше 1 км от начала координат: вероятно, файл поврежден. "
                               "Показано то, что попадает в окно."),
                vh::ui::MbOk | vh::ui::MbIconWarning, true);
}

void TfmDrawing::btOpenClick()
{
    QFileDialog *dialog = FileDialog(dlgOpen, "dlgOpen", false);
    if (vh::ui::showModal(dialog) == vh::ui::mrOk && !dialog->selectedFiles().isEmpty()) {
        const QString name = dialog->selectedFiles().first();
        // The extension may stand anywhere in the name and DXF is tried first: "a.dxf.vhdrw" is
        // read as DXF, "c.vhdrw.txt" as a sketch, and "d.txt" leaves the current sketch as it is.
        if (name.contains(DxfExt)) {
            TDXF dxf;
            dxf.ReadFile(name);
            // Without a converted drawing the current sketch and its saved state stay untouched.
            if (const std::optional<QByteArray> xml = dxf.ToDrawingXml())
                LoadSketch(*xml);
        } else if (name.contains(SketchExt)) {
            if (const std::optional<QByteArray> xml = ReadWholeFile(name))
                LoadSketch(*xml);
        }
    }
    ClearActiveControl();
}

void TfmDrawing::btExportClick()
{
    QFileDialog *dialog = FileDialog(svDlg, "svDlg", true);
    if (vh::ui::showModal(dialog) == vh::ui::mrOk && !dialog->selectedFiles().isEmpty()) {
        QString name = dialog->selectedFiles().first();
        const bool dxf = dialog->nameFilters().indexOf(dialog->selectedNameFilter()) == 1;
        const QString &ext = dxf ? DxfExt : SketchExt;
        if (!name.contains(ext))
            name += ext;
        // Taken once, so that the text written, the text converted to DXF and the text remembered
        // as saved are the same.
        const QByteArray xml = FDrawing->SaveToXml();
        bool written = false;
        if (dxf) {
            TDXF document;
            document.FromDrawingXml(xml);
            written = document.WriteDxfFile(name);
        } else {
            written = WriteWholeFile(name, xml);
        }
        // The baseline moves only after a successful write. After a failure the sketch still
        // counts as unsaved, and done asks before closing.
        if (written)
            FSavedXml = xml;
        else
            ShowMsg(QStringLiteral("Не удалось записать файл «%1».").arg(name), vh::ui::MbOk | vh::ui::MbIconError,
                    true);
    }
    ClearActiveControl();
}

void TfmDrawing::miApproxSegmentClick()
{
    std::vector<TGeoPoint> points;
    TGeoPoint begin, end;
    // The fit runs only when SelectedPoints succeeds. If either fails, the method leaves before
    // AddItem, so no item and no undo step appear.
    if (!FDrawing->SelectedPoints(points) || !FitSegmentLSQ(points, begin, end))
        return;
    FDrawing->AddItem(std::make_unique<TDSeg>(FDrawing.get(), begin, end), true);
    Redraw(true);
}

void TfmDrawing::miApproxArcClick()
{
    std::vector<TGeoPoint> points;
    TArcFit arc;
    if (!FDrawing->SelectedPoints(points) || !FitArcLSQ(points, arc))
        return;
    FDrawing->AddItem(std::make_unique<TDArc>(FDrawing.get(), arc.Begin, arc.End, arc.Height, arc.Centre, arc.Radius),
                      true);
    Redraw(true);
}

void TfmDrawing::miApproxCircleClick()
{
    std::vector<TGeoPoint> points;
    if (!FDrawing->SelectedPoints(points))
        return;
    double radius = 0;
    TGeoPoint centre;
    if (!FitCircleLSQ(points, radius, centre))
        return;
    FDrawing->AddItem(std::make_unique<TDCircle>(FDrawing.get(), centre, radius), true);
    Redraw(true);
}

// Compares the whole serialised sketch, so a change that is undone back to the same XML does not
// count as a change.
bool TfmDrawing::SketchChanged() const { return FDrawing->SaveToXml() != FSavedXml; }

void TfmDrawing::done(int Result)
{
    // QDialog's accept and reject both end in done, so either way of closing comes through here.
    // Any answer but Yes returns before QDialog::done, and the window stays open with no result
    // set.
    if (SketchChanged() && ShowMsg(QStringLiteral("Эскиз не сохранен в файл. Закрыть окно?"),
                                   vh::ui::MbYesNo | vh::ui::MbIconWarning, true) != vh::ui::IdYes)
        return;
    QDialog::done(Result);
}
