// The wait cursor while a device operation blocks the dialog; shown only
// when there is a unit to wait for, and gone before any message box.
#pragma once

class WaitCursor {
public:
    explicit WaitCursor(bool show);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void Restore();

private:
    bool m_shown;
};
