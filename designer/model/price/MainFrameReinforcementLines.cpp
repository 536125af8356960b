// The reinforcement slot of the bill of materials: each bar's reinforcement with its screws and
// the connectors of its ends with their linked elements.
#include "designer/core/ProfileLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/price/WorkQuantity.h"

namespace {

const QString ConnectorPurpose = QStringLiteral("FERB");
const QString ReinforcementPurpose = QStringLiteral("IRON");

} // namespace

void TMainFrame::CalcReinforcement(double &purchase, double &sale, bool ignoreSwitches)
{
    std::vector<TWorkLine> lines;
    for (TImpost *bar : Bars) {
        const bool priced = !bar->DrawAsLineOnly() && !bar->IsDecor;
        // The connectors are chosen afresh for every such bar, excluded or not.
        if (priced) {
            bar->Ends.JointB.Flags &= ~JointFlag::ConnectorChosen;
            bar->Ends.JointE.Flags &= ~JointFlag::ConnectorChosen;
            bar->ConnectorArticles();
        }
        if (!priced || (!ignoreSwitches && bar->IsExcluded()))
            continue;
        const uint8_t flags = static_cast<uint8_t>(bar->ColorMode);
        const TEndJoint &jointB = bar->Ends.JointB;
        const TEndJoint &jointE = bar->Ends.JointE;
        // A lookup that gave no connector adds no line.
        auto addConnector = [&](int32_t id, int32_t end) {
            if (id == 0)
                return;
            AddWorkElemWithLinked(lines, id, ConnectorPurpose, 1, flags, sale, purchase, bar, end,
                                  WorkElemKind::Reinforcement, ignoreSwitches);
        };
        // The reinforcement and the screws it is fixed with.
        auto addIron = [&](int32_t iron) {
            if (iron == 0)
                return;
            AddWorkElem(lines, iron, ReinforcementPurpose, WholeQuantity(bar->ReinforcementLength()), flags, sale,
                        purchase, bar, 0, WorkElemKind::Reinforcement, ignoreSwitches);
            const int32_t screw = OVBase->FindIron(iron, QStringLiteral("SCRW"), QString());
            if (screw == 0)
                return;
            if (const int32_t screws = bar->ReinforcementScrewCount(); screws != 0)
                AddWorkElem(lines, screw, QStringLiteral("SCRW"), screws, flags, sale, purchase, bar, 0,
                            WorkElemKind::Reinforcement, ignoreSwitches);
        };
        const int32_t role = bar->ProfType;
        if (role == 12) {
            addIron(OVBase ? OVBase->FindIron(bar->ProfId, QStringLiteral("IRN2"), QString()) : 0);
        } else if (role != 2 && role != 6) {
            if (OpeningType == TOpeningType::EntranceDoor && bar->Kind == TBarKind::SashBar) {
                addConnector(jointB.ConnectorId, 1);
                addConnector(jointE.ConnectorId, 2);
            }
            // A mechanical end that wants a connector, except on an impost of the frame profile role.
            const bool mullion = bar->Kind == TBarKind::Impost && role == 1;
            if (bar->Ends.JointKindB == TJointKind::Mechanical && !mullion &&
                (jointB.Flags & JointFlag::ConnectorWanted))
                addConnector(jointB.ConnectorId, 1);
            if (bar->Ends.JointKindE == TJointKind::Mechanical && !mullion &&
                (jointE.Flags & JointFlag::ConnectorWanted))
                addConnector(jointE.ConnectorId, 2);
            int32_t iron = 0;
            if (OVBase && bar->HasFixedMarker() && IsDoorOpening(OpeningType))
                iron = OVBase->FindIron(FrameProf.ID, ReinforcementPurpose, QStringLiteral("H"));
            if (iron == 0 && OVBase)
                iron = OVBase->FindIron(bar->ProfId, ReinforcementPurpose, QString());
            addIron(iron);
        }
        if (role == 2 || bar->IsCoverStrip()) {
            addConnector(jointB.ConnectorId, 1);
            addConnector(jointE.ConnectorId, 2);
        }
    }
    Materials[ReinforcementSlot] = std::move(lines);
}
