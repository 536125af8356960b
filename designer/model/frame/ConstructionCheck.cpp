/*
 * Decides whether a frame is allowed by the conditions of its profile system and tells the user
 * why when it is not. CheckConstructionRules fetches the record for the frame's ProfSysId from
 * ChkConds, which makes it on first request. The record's CheckConstruction then runs Check and
 * turns the collected reasons into one message box.
 */
#include "designer/model/frame/ConstructionCheck.h"

#include "designer/model/frame/MainFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <algorithm>

TChkConds *ChkConds = nullptr;

bool CheckConstructionRules(TMainFrame *frame)
{
    return !ChkConds || ChkConds->Get(frame->ProfSysId).CheckConstruction(frame);
}

bool TChkCond::Check(TMainFrame *frame, QStringList &reasons)
{
    using TGroupTest = bool (TChkCond::*)(TMainFrame *, QString &);
    static constexpr struct {
        int32_t Group;
        TGroupTest Test;
    } groups[] = {
        {ChkGroup::Sashes, &TChkCond::CheckSashes},           {ChkGroup::Imposts, &TChkCond::CheckImposts},
        {ChkGroup::FurnSystems, &TChkCond::CheckFurnSystems}, {ChkGroup::GlassUnits, &TChkCond::CheckGlassUnits},
        {ChkGroup::Geometry, &TChkCond::CheckGeometry},
    };
    bool passed = true;
    for (const auto &group : groups) {
        // Groups is a bit set: with the value 5, just the sash test (1) and the hardware-system
        // test (4) run.
        if (!(Groups & group.Group))
            continue;
        QString reason;
        if (!(this->*group.Test)(frame, reason)) {
            // The loop goes on after a refusal, so one box can list the reasons of several groups.
            reasons.append(reason);
            passed = false;
        }
    }
    return passed;
}

bool TChkCond::CheckConstruction(TMainFrame *frame)
{
    QStringList reasons;
    if (Check(frame, reasons))
        return true;
    QString text = QStringLiteral("Данная конструкция не возможна для выбранной системы профиля!");
    // Reasons without a message (the hardware-system list) add nothing.
    const bool anyReason = std::any_of(reasons.cbegin(), reasons.cend(), [](const QString &r) { return !r.isEmpty(); });
    if (anyReason) {
        text += QStringLiteral(" Причины:\n");
        for (const QString &reason : reasons)
            if (!reason.isEmpty())
                text += reason + QLatin1Char('\n');
    }
    vh::ui::messageBox(text, QStringLiteral("Запрет"), vh::ui::MbOk | vh::ui::MbIconError);
    return false;
}

TChkConds::TChkConds(TProfSysParams *params) : Params(params) {}

TChkConds::~TChkConds() = default;

TChkCond &TChkConds::Get(int32_t profSysId)
{
    for (const std::unique_ptr<TChkCond> &item : Items)
        if (item->ProfSys == profSysId)
            return *item;
    // The vector holds pointers, so its growth moves those and not the records, and references
    // handed out earlier stay valid.
    return *Items.emplace_back(std::make_unique<TChkCond>(profSysId, Params));
}
