// The pane, chamber and supplier buttons of the glass unit frame.
#include "designer/ui/dialogs/glass/GlassFrm.h"

#include "designer/data/OVBase.h"
#include "designer/ui/dialogs/glass/GlassChoiceForms.h"
#include "designer/ui/dialogs/glass/GlassTpFrm.h"
#include "designer/ui/dialogs/glass/SandSelect.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The supplier a selection list is reopened for: the chosen one, else any.
vh::db::Value ListSupplier(bool chosen, int32_t provider) { return chosen ? vh::db::Value(provider) : vh::db::Value(); }

// The list is closed first so that it opens with the new supplier. For GlassTp the opening also
// rebuilds the type dialog's tree once FollowGlassTypes has set its hook.
void Reopen(vh::db::QueryDataSet &list, const vh::db::Value &provider)
{
    list.close();
    list.setParam(QStringLiteral("PROV"), provider);
    list.open();
}

QString Text(vh::db::DataSet &list, const char *field) { return list.fieldByName(QLatin1String(field)).asString(); }

} // namespace

void TGlassFrm::SpeedButton1Click(int tag)
{
    if (ShowsSandwich()) {
        SandwichButtonClick();
        return;
    }
    TGlassTpFrm *dialog = FLinks.TypeDialog;
    // The tag indexes three-element arrays, so anything outside 0 to 2 is turned away.
    if (!dialog || !FLinks.Base || tag < 0 || tag > 2)
        return;
    TOVBase &base = *FLinks.Base;
    // Layout -2 has no glass type to pick: the tree is switched off and OK is enabled here even
    // with an empty type list.
    dialog->Button1->setEnabled((base.GlassTp.active() && !base.GlassTp.isEmpty()) || PackType < 0);
    dialog->TreeView1->setEnabled(PackType >= -1);
    CurPane = tag;
    const size_t pane = size_t(CurPane);
    // Must be set before the reopening below, which rebuilds the tree and highlights this type.
    dialog->PresetType = PaneType[pane];
    Reopen(base.GlassTp, ListSupplier(ProvChosen, Provider));
    base.GlassSz.locate(QStringLiteral("SZ"), PaneSz[pane]);

    if (vh::ui::showModal(dialog) == vh::ui::mrOk) {
        // Layout -2 stores type 1, as its built-in default does, and takes just the thickness from
        // the dialog.
        PaneType[pane] = PackType == -2 ? 1 : base.GlassTp.fieldByName(QStringLiteral("GLASS")).asInteger();
        PaneSz[pane] = base.GlassSz.fieldByName(QStringLiteral("SZ")).asInteger();
        PaneButton(CurPane)->setText(LayerCaption(PaneSz[pane], Text(base.GlassTp, "ABR")));
        PaneButton(CurPane)->setToolTip(Text(base.GlassTp, "DESCR"));
        // One comment serves the whole unit. A type marked Y opens the editor with the present
        // text; cancelling it, or picking a type without the mark, clears the comment.
        if (Text(base.GlassTp, "NEED_CMNT").trimmed() == QLatin1String("Y")) {
            TGlassCmnt comment;
            comment.mmComment->setPlainText(Comment);
            Comment = vh::ui::showModal(&comment) == vh::ui::mrOk ? comment.mmComment->toPlainText() : QString();
        } else {
            Comment.clear();
        }
    }
    // Runs after Cancel too. The supplier follows the change because the panes and spacers decide
    // who can deliver the unit.
    Changed();
    Provider = ChooseProvider(Provider);
}

void TGlassFrm::SandwichButtonClick()
{
    if (!FLinks.FurDM)
        return;
    TfmSandSelect dialog(*FLinks.FurDM);
    dialog.Setup(PaneSz[0], PaneType[0], SpacerType[0], PaneType[1], PaneType[2], ProfSys);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    // Set on OK even when the same panel was confirmed; the next SetGlassDescr clears it.
    SandManual = true;
    const std::array<int32_t, 5> chosen{dialog.SandId, dialog.SandThick, dialog.SandFlags, dialog.OutColorNo,
                                        dialog.InColorNo};
    // Compared before the state is overwritten, with both arrays in the same order. Any
    // difference, such as a thickness going from 24 to 32, sets Provider to -2; an unchanged panel
    // keeps it.
    if (chosen != std::array<int32_t, 5>{PaneType[0], PaneSz[0], SpacerType[0], PaneType[1], PaneType[2]})
        Provider = -2;
    // A sandwich reuses the pane fields: PaneType holds the panel id, then the outer and inner
    // colours, PaneSz[0] the thickness and SpacerType[0] the flags. StoreGlassState and
    // ChooseSandwich rely on this layout.
    PaneType[0] = dialog.SandId;
    PaneSz[0] = dialog.SandThick;
    SpacerType[0] = dialog.SandFlags;
    PaneType[1] = dialog.OutColorNo;
    PaneType[2] = dialog.InColorNo;
    PaneButton(0)->setText(QString::number(PaneSz[0]));
    PaneButton(0)->setToolTip(dialog.SandDescr);
    Changed();
}

void TGlassFrm::SpeedButton2Click(int tag)
{
    TFillerFrm *dialog = FLinks.FillerDialog;
    if (!dialog || !FLinks.Base || tag < 0 || tag > 1)
        return;
    TOVBase &base = *FLinks.Base;
    dialog->Button1->setEnabled(base.GlassFrames.active() && !base.GlassFrames.isEmpty());
    CurSpacer = tag;
    const size_t chamber = size_t(CurSpacer);
    Reopen(base.GlassFrames, ListSupplier(ProvChosen, Provider));
    Reopen(base.Fillers, vh::db::Value(Provider));
    // Puts the list on the chamber's present width, so that OK without another selection keeps it.
    base.GlassFrames.locate(QStringLiteral("FRAM_SZ"), double(SpacerSz[chamber]));

    if (vh::ui::showModal(dialog) == vh::ui::mrOk) {
        SpacerType[chamber] = base.Fillers.fieldByName(QStringLiteral("FILLER")).asInteger();
        // The width is a fractional field but the state holds whole numbers, so the fraction is
        // cut off: 15.5 becomes 15.
        SpacerSz[chamber] = static_cast<int32_t>(base.GlassFrames.fieldByName(QStringLiteral("FRAM_SZ")).asFloat());
        SpacerButton(CurSpacer)->setText(LayerCaption(SpacerSz[chamber], Text(base.Fillers, "ABR")));
        SpacerButton(CurSpacer)->setToolTip(Text(base.Fillers, "DESCR"));
    }
    Changed();
    Provider = ChooseProvider(Provider);
}

void TGlassFrm::cxButton1Click()
{
    TGlassProvFrm *dialog = FLinks.ProvDialog;
    // A sandwich has no supplier to pick here. The dialog shows the list that the last
    // ChooseProvider filled.
    if (PackType == -1 || !dialog)
        return;
    // An empty list has no current item; OK then changes nothing.
    if (vh::ui::showModal(dialog) != vh::ui::mrOk || dialog->ComboBox1->currentIndex() < 0)
        return;
    // The id was stored as the item's data in ChooseProvider. The choice counts as made until
    // ChooseProvider next works out ProvChosen.
    Provider = dialog->ComboBox1->currentData().toInt();
    ProvChosen = true;
    ProviderCaption(dialog->ComboBox1->currentText());
}
