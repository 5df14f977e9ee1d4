// The panel lock behind the Lock button of the button bar: while the panel is
// unlocked it asks for the lock password twice together with the lock masks
// and locks the unit; while it is locked it asks for the password once and
// unlocks it. Runs on the UI thread.
#pragma once

class CVxMICView;

class CLockFlow {
public:
    // The flow of `view`: its document, its parts to refresh, its services'
    // boxes and dialogs.
    explicit CLockFlow(CVxMICView& view) : m_view(view) { }

    // Lock when unlocked, else unlock.
    void ToggleLock();
    // Asks for the password twice with the masks and locks the unit.
    void Lock();
    // Asks for the password once and unlocks the unit.
    void Unlock();

private:
    CVxMICView& m_view;
};
