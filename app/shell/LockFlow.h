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

    // The Lock command: locks when unlocked, else runs OnUnlock.
    void OnLock();
    // The Unlock command: asks for the password once and unlocks the unit.
    void OnUnlock();

private:
    // Asks for the password twice with the masks and locks the unit.
    void Lock();

    CVxMICView& m_view;
};
