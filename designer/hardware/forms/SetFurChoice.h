#pragma once
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "designer/core/WoodColors.h"
#include "designer/model/HardwareLookup.h"

class TFurDM;
class TMainFrame;

// A handle the user picked in the handle chooser.
struct THandleChoice {
    int32_t HandleId = 0;
    QString Descr;
    QString Color;
};

// Shows the handle chooser "Выбор ручки" modally for the sash's handle, a profile, a mode and the
// group record; the choice on OK, none otherwise.
using THandleSelectFactory =
    std::function<std::optional<THandleChoice>(int32_t handleId, int32_t profId, int32_t mode, const TFurGrpHE *group)>;
// The program's handle chooser, installed with the program's dialogs; without it the button does
// nothing.
extern THandleSelectFactory NewHandleSelect;

// Puts a wooden parent's colour set on a wooden sash; the wooden constructions install it.
using TWoodColorsHook = std::function<void(TMainFrame &sash, const TWoodColors &colors)>;
extern TWoodColorsHook ApplySashWoodColors;

// One entry of a list of the hardware choice: its text and id, and for sub-kits the check mark
// and whether it may be checked.
struct TFurChoiceItem {
    QString Text;
    QString Id; // the kit id, or the system or colour id as text
    bool Checked = false;
    bool Enabled = true;
};

// The hardware choice of one sash without its widgets: the hardware system, one common kit, the
// sub-kits, the handle, the reverse side and the overlay colour, each list filtered by the
// hardware conditions of the sash. The frame shows this state and calls back on every click;
// Changed tells it to show the state again.
class TSetFurChoice {
public:
    explicit TSetFurChoice(TFurDM &furDM);

    // Binds to a sash for a product kind (1 window, 2 balcony door, 3 light door, 4 entrance
    // door) and opening letter ('T' to the street, 'Z' otherwise) and fills from it.
    void SetSash(TMainFrame *sash, int32_t productKind, QChar openingLetter);
    // Fills every list from the sash's choices and remembers the sash.
    void LoadFromSash(TMainFrame *sash);
    void SelectFurSystem(int32_t systemId);
    void SelectKit(const QString &kitId);
    // "-1" keeps the check marks; any other text checks exactly the sub-kits it names.
    void SetSubKits(const QString &text);
    // Disables and unchecks the sub-kits whose conditions exclude the current choice.
    void UpdateSubKitStates();
    void RefreshHandle();
    void SetHandle(int32_t handleId);
    void RefreshOverlayColors();
    void StoreGroupRecord(const TFurGrpHE *record);

    // The clicks of the frame's controls, by item index.
    void FurSysClick(int index);
    void KomplClick(int index);
    // A click on an enabled sub-kit toggles it, wherever on the item it lands.
    void SubKomplClick(int index);
    void NaklColorsClick(int index);
    void Button3Click();

    int32_t GetFurSystem() const { return FFurSystem; }
    QString GetKit() const;
    QString GetSubKits() const;
    int32_t GetHandle() const { return FHandle; }
    void ClearHandle() { FHandle = 0; }
    int32_t GetRevHandle() const;
    int32_t GetOverlayColor() const;
    int32_t GetProfileColor() const { return FProfColor; }
    int32_t GetProfileId() const { return FProfId; }
    const TFurGrpHE *GroupRecord() const { return FGroup; }

    // What the frame shows.
    std::vector<TFurChoiceItem> Systems;
    int SystemIndex = -1;
    std::vector<TFurChoiceItem> Kits;
    int KitIndex = -1;
    std::vector<TFurChoiceItem> SubKits;
    std::vector<TFurChoiceItem> OverlayColors;
    int OverlayIndex = -1;
    QString HandleText = QStringLiteral("не выбрана");
    bool RevHandleEnabled = true;
    bool RevHandleChecked = false;
    bool SystemChoiceVisible = true;
    std::function<void()> Changed;

    // While 0, a change of the kit selection runs no kit click; one switch for every frame.
    static inline uint8_t KitClickSwitch = 1;

private:
    // The hardware string of the sash with empty text and both sizes 1500.
    QString FurString() const;
    // The group record of the sash for the selected kit and a sub-kit text.
    const TFurGrpHE *SashGroups(const QString &subKitText) const;
    // The checked sub-kit ids, each followed by a blank.
    QString CheckedSubKits() const;
    // Lists the rows of an open kit query.
    static std::vector<TFurChoiceItem> KitRows(TFurDM &furDM, bool common);
    // Shows the handle list's row in the handle text.
    void ShowHandleRow();
    // Fills the sub-kit list from the module's sub-kits of the chosen system under a condition.
    void ListSubKits(const QString &condition);
    void Notify();

    TFurDM &FFurDM;
    int32_t FFurSystem = 0;
    int32_t FProductKind = 0;
    int32_t FProfId = 0;
    int32_t FProfColor = 0;
    TMainFrame *FSash = nullptr; // not owned
    int32_t FHandle = 0;
    QChar FLetter;
    const TFurGrpHE *FGroup = nullptr; // the own copy once one was stored
    TFurGrpHE FGroupCopy;
    uint8_t FRefreshHandle = 1; // at 0 a kit selection leaves the handle alone
};
