#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <cstdint>

// Link types of reminders (MESSAGES.LNK_TP).
namespace ReminderLink {
constexpr int32_t Order = 1;
constexpr int32_t GlassUnit = 3;
} // namespace ReminderLink

// The reminders of one object (MESSAGES rows of one link type and id): edits stay cached until
// Save applies them through the update object, which commits in the write transaction.
class TReminders {
public:
    TReminders(vh::db::Transaction &read, vh::db::Transaction &write);

    // Opens the reminders of the object, dropping changes not saved.
    void Open(int32_t linkType, int32_t link);
    // Appends a reminder of the object without a date.
    void Add();
    // Puts the current reminder into edit mode and gives it today's date, or none.
    void SetRemind(bool remind);
    // Whether the current reminder has a date.
    bool HasDate() const;
    // Posts the pending edit and writes every cached change.
    void Save();
    // Drops the pending edit.
    void CancelEdit();

    vh::db::QueryDataSet Messages;
    TvhIBUpdateSQL MessagesUpdate;

private:
    int32_t FLinkType = 0;
    int32_t FLink = 0;
};
