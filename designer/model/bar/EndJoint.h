#pragma once
#include <cstdint>

// The joint record of one end of a bar: the connector article chosen for the end and its flags
// (2 a connector is wanted, 4 it has been chosen and ConnectorId is valid; 1 the bar runs
// through at this end, 2 it abuts).
struct TEndJoint {
    int32_t ConnectorId = 0;
    uint8_t Flags = 0;
};

// The connector bits of TEndJoint::Flags.
namespace JointFlag {
constexpr uint8_t ConnectorWanted = 2;
constexpr uint8_t ConnectorChosen = 4;
} // namespace JointFlag
