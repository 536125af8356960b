#pragma once
#include <QString>
#include <cstdint>

// A construction's painting and lamination as one colour text: the outside, inside and rebate
// codes joined by '@'. A code of fewer than 5 characters is a RAL painting code, a longer one a
// REN lamination code.

// The bits of the colour flags of a colour text.
namespace ColorFlag {
constexpr uint8_t OutsidePainted = 0x01;
constexpr uint8_t InsidePainted = 0x02;
constexpr uint8_t OutsideLaminated = 0x04;
constexpr uint8_t InsideLaminated = 0x08;
constexpr uint8_t RebatePainted = 0x10;
constexpr uint8_t TwoColours = 0x20; // outside and inside codes both given and different
} // namespace ColorFlag

// The three codes of a colour text; a text without '@' is the outside code alone.
struct TColorCodes {
    QString Outside;
    QString Inside;
    QString Rebate;
};
TColorCodes SplitColorText(const QString &text);

// An empty text, "@" and "@@" paint and laminate nothing.
bool IsBlankColorText(const QString &text);

// True for a RAL painting code, false for a REN lamination code.
inline bool IsRalCode(const QString &code) { return code.size() < 5; }

uint8_t ParseColorFlags(const QString &text);

// Messages of the colour operations: each part on a line of its own.
void AddColorMsg(QString &msg, const QString &part);
