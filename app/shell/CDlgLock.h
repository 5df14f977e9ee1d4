// The panel-lock password dialog (dialog 218). One dialog serves three
// steps: entering the lock password together with the lock masks, confirming
// the lock password, and entering the unlock password. Ticking a mask box
// sends the edited masks to the unit at once.
#pragma once

#include "CVxDATA.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

enum : int {
    IDD_DLG_LOCK = 218,
    IDC_LOCK_PASSWORD = 1090,
    IDC_LOCK_PASSWORD_LABEL = 1091,
    IDC_LOCK_PASSWORD_FRAME = 1117,
    IDC_LOCK_MIC_GROUP = 1161,
    IDC_LOCK_MUSIC_GROUP = 1162,
    IDC_LOCK_OUTER_FRAME = 1163,
    // MIC mask bits 0..3, then bit 4
    IDC_LOCK_MIC_VOLUME = 1153,
    IDC_LOCK_MIC_PARAMETER = 1154,
    IDC_LOCK_MIC_PROGRAM = 1155,
    IDC_LOCK_MIC_FEEDBACK = 1156,
    IDC_LOCK_MIC_EFFECT = 1164,
    // MUSIC mask bits 0..3
    IDC_LOCK_MUSIC_VOLUME = 1157,
    IDC_LOCK_MUSIC_PARAMETER = 1158,
    IDC_LOCK_MUSIC_PROGRAM = 1159,
    IDC_LOCK_MUSIC_PITCH = 1160,
    // Layout markers: their rectangles give positions, they are never shown.
    IDC_LOCK_MARK_OK = 1721,
    IDC_LOCK_MARK_CANCEL = 1722,
    IDC_LOCK_MARK_FRAME = 1723,
    IDC_LOCK_MARK_SMALL = 1724,
    IDC_LOCK_MARK_LARGE = 1725,
};

// Longest password the unit takes.
inline constexpr int kLockPasswordLen = 4;
// A password with its terminating zero.
using LockPassword = std::array<char, kLockPasswordLen + 1>;

class CDlgLock : public QDialog {
    Q_OBJECT
public:
    enum Mode : BYTE {
        ModeLock = 0,      // lock password and masks
        ModeConfirm = 1,   // the lock password again
        ModeUnlock = 2,    // unlock password
        ModeUnlockAlt = 3  // laid out as ModeUnlock
    };

    // `data` receives the edited masks when a box is ticked; the mask bytes
    // set the boxes when the dialog opens.
    CDlgLock(CVxDATA* data, BYTE mode, BYTE micMask, BYTE musicMask, QWidget* parent = nullptr);
    ~CDlgLock() override;

    BYTE Mode() const { return m_mode; }
    BYTE MicMask() const { return m_micMask; }
    BYTE MusicMask() const { return m_musicMask; }

    // The password typed so far (7-bit characters, at most four), copied
    // into `out` with its terminating zero; the caller wipes its copy.
    void CopyPassword(LockPassword& out) const;

    // Collects the boxes into the data model's edit masks and sends them.
    void SendLockMask();
    // Lays the dialog out for its mode.
    void ArrangeLockLayout();

    QWidget* Control(int id) const;
    QLineEdit* PasswordEdit() const { return m_edit; }

    void accept() override;

private:
    void OnPasswordChanged();
    QCheckBox* Box(int id) const;

    CVxDATA* m_data;
    BYTE m_mode;
    BYTE m_micMask;
    BYTE m_musicMask;
    LockPassword m_password{};
    QLineEdit* m_edit = nullptr;
    bool m_rewriting = false;
};
