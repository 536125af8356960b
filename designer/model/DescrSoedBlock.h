#pragma once
#include <QString>
#include <cstdint>

// One connector piece: a connecting or extension profile laid along a joint between
// constructions, as the connector dialog hands it to the block.
struct TDescrSoedBlock {
    QString Descr;         // may be empty
    int32_t ProfId = 0;    // profile component id
    double Width = 0;      // the profile's width across the joint, mm
    int32_t Count = 0;
    uint8_t ConstrFlag = 0;
};
