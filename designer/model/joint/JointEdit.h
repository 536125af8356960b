#pragma once
// What the joint dialog ("Установка свойств узла") does to a construction, without its widgets:
// the joint found from the frame's highlighted end, a working copy to show it on, welded and
// mechanical joints and the direction tried out on the copy, and OK's writes into the
// construction itself.
#include "designer/geometry/GeoTypes.h"
#include "designer/model/bar/EndJoint.h"
#include "designer/model/wood/WoodBar.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class TImpost;
class TMainFrame;

// The joint's state as the dialog compares it before and after OK: both ends' connector records
// and kind bytes and, for a wooden construction, both ends' machining records. Parts of a missing
// other bar stay zero.
struct TJointState {
    TEndJoint JointRecord;
    TEndJoint OtherRecord;
    uint8_t JointKind = 0;
    uint8_t OtherKind = 0;
    TEndMachining JointWood;
    TEndMachining OtherWood;

    bool operator==(const TJointState &other) const;
};

// The choices of the wooden page.
enum class TWoodJointChoice : uint8_t { Hand, ContraProfile, Mitre, PinLug };

// What the wooden page holds when OK is pressed; edit texts are read as leading integers.
struct TWoodJointInput {
    TWoodJointChoice Choice = TWoodJointChoice::PinLug;
    QString HandAllowance;
    bool NoMachining = false; // "Без обработок"
    QString Delta;
    QString Allowance1;
    QString Allowance2;
    int32_t MillingId = 0; // the chosen milling operation; 0 none
};

// The kind byte of an end with no joint.
inline constexpr uint8_t NoJointKind = 0xFF;

class TJointEdit {
public:
    TJointEdit();
    ~TJointEdit();
    TJointEdit(const TJointEdit &) = delete;
    TJointEdit &operator=(const TJointEdit &) = delete;

    // Finds the joint of the frame (its highlighted end, else the first one of its sashes) and
    // builds the working copy centred on it in a panel of that size at one millimetre per pixel,
    // drawing its openings and no sashes. False when no joint is highlighted.
    bool Prepare(TMainFrame &frame, int panelWidth, int panelHeight);

    // The state of the joint in the construction itself.
    TJointState State() const;
    // The joint bar end's kind byte (NoJointKind when there is no joint there).
    uint8_t JointKind() const;
    TEndJoint JointRecord() const;
    // A wooden construction's machining record of the joint bar's end and of the other bar's.
    std::optional<TEndMachining> JointWood() const;
    std::optional<TEndMachining> OtherWood() const;

    // On the copy: the joint welded or made mechanical (nothing without an other bar; the
    // mechanical one nothing when the copy end already is). False when nothing changed.
    bool SetWelded();
    bool SetMechanical();
    // The direction button: which bar runs through is swapped on the copy. False, and nothing
    // changed, without an other bar or at a T joint.
    bool SwapDirection();
    // The copy bar whose end abuts (flags 2), whose profile lists the connectors; the copy bar
    // when none does.
    TImpost *AbuttingCopyBar() const;

    // OK: with a connector chosen for a mechanical joint, the abutting copy ends take it as fixed;
    // the copy's kinds and connector records go into the construction, and for a wooden one the
    // machining of the page; the bars are set again and the frame's openings rebuilt. Whether the
    // joint's state changed.
    bool Apply(std::optional<int32_t> connectorId, const TWoodJointInput *wood);

    char Material = 0; // 'P' or 'W'
    std::unique_ptr<TMainFrame> Copy;
    TGeoPoint *JointPoint = nullptr;
    TImpost *JointBar = nullptr;
    TGeoPoint *OtherPoint = nullptr;
    TImpost *OtherBar = nullptr;
    TGeoPoint *CopyPoint = nullptr;
    TImpost *CopyBar = nullptr;
    TGeoPoint *CopyOtherPoint = nullptr;
    TImpost *CopyOtherBar = nullptr;

private:
    // Welded or mechanical on the copy, by the joint's shape (corner or T).
    void SetCopyKind(uint8_t kind);
    void RebuildCopy();
};
