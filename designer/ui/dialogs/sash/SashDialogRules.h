#pragma once
#include "designer/model/frame/MainFrame.h"
#include "designer/model/sash/SashConstruction.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// What the profile system forbids of a sash: window sashes, balcony doors, light and entrance
// doors (TRNS_WIN, TRNS_BDOOR, TRNS_LDOOR, TRNS_EDOOR set to 1).
struct TSashSystemRules {
    bool NoWindow = false;
    bool NoBalcony = false;
    bool NoLightDoor = false;
    bool NoEntranceDoor = false;
};
// The rules of the profile system from the program's conditions; none forbid without them.
TSashSystemRules ReadSashSystemRules(int32_t profSys);

// A page of the sash dialog: shown at all, and enabled.
struct TSashPageState {
    bool Shown = true;
    bool Enabled = true;
};

// The threshold buttons of a door page, by choice (frame, low, high, gap).
struct TThresholdButtons {
    std::array<bool, 4> Enabled{true, true, true, true};
    std::optional<TThresholdChoice> Checked; // none: the buttons keep their state
    std::optional<QString> GapText;          // written into the page's gap edit
    bool &IsEnabled(TThresholdChoice choice) { return Enabled[static_cast<size_t>(choice)]; }
};

// The sash dialog as it opens for a sash, without its widgets.
struct TSashDialogState {
    TSashPageState Window, Balcony, Door;
    TThresholdButtons BalconyThreshold, DoorThreshold;
    bool LightEnabled = true;
    bool EntranceEnabled = true;
    std::optional<bool> Entrance; // "Входная" checked (true) or "Облегченная" (false)
    bool OutwardEnabled = true;
    bool InwardEnabled = true;
    std::optional<bool> Inward; // "В помещение" checked (true) or "На улицу" (false)
    bool WoodAluminium = false; // one direction button, captioned "В помещение"
    // The letters the hardware frames are bound with; the door frame's product kind.
    QChar WindowLetter = QLatin1Char('Z');
    QChar BalconyLetter = QLatin1Char('Z');
    QChar DoorLetter = QLatin1Char('T');
    int32_t DoorKind = 4;
    bool StulpPartner = false;
    std::optional<QString> PartnerKit; // the kit every hardware frame selects
    TSashPage ActivePage = TSashPage::Door;
};

// The dialog's state for the sash of that product kind and opening type; the parent's opening
// that holds the sash is selected.
TSashDialogState PrepareSashDialog(TMainFrame &sash, uint8_t productKind, TFrameKind kind, bool isNew,
                                   const TSashSystemRules &rules);
