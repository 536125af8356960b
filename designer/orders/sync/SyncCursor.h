#pragma once

// The cursor shown while a synchronisation request blocks the program: the busy cursor, which the
// main window installs once when it is created. Main thread only.
void LoadSyncCursor();
// Shows the synchronisation cursor over the screen cursor in force (the arrow before
// LoadSyncCursor).
void SyncCursorOn();
// Brings back the cursor in force before SyncCursorOn; nothing when none is shown.
void SyncCursorOff();

// Shows the synchronisation cursor for a scope and brings the old one back on every way out.
class TSyncCursorScope {
public:
    TSyncCursorScope() { SyncCursorOn(); }
    ~TSyncCursorScope() { SyncCursorOff(); }
    TSyncCursorScope(const TSyncCursorScope &) = delete;
    TSyncCursorScope &operator=(const TSyncCursorScope &) = delete;
};
