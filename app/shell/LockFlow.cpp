#include "LockFlow.h"

#include "CDlgLock.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "StringTable.h"
#include "DeviceOps.h"

#include <cstring>

namespace {

// A password buffer that is wiped when it goes out of scope.
struct SecretPassword {
    LockPassword pw{};
    ~SecretPassword() { Wipe(pw.data(), pw.size()); }
    static void Wipe(char* p, size_t n)
    {
        volatile char* v = p;
        for (size_t i = 0; i < n; ++i)
            v[i] = 0;
    }
};

// Asks for a password in the given mode; false when cancelled.
bool AskPassword(CVxMICView& view, CVxDATA& data, BYTE mode, LockPassword& out)
{
    CDlgLock dlg(&data, mode, data.mic_lockedit, data.music_lockedit, &view);
    if (view.Services().RunModal(dlg) != plat::DlgOk)
        return false;
    dlg.CopyPassword(out);
    return true;
}

// Puts the password into a five-character code field of the data model.
void StoreCode(char (&code)[5], const LockPassword& pw)
{
    std::memset(code, 0, sizeof code);
    std::memcpy(code, pw.data(), strnlen(pw.data(), kLockPasswordLen));
}

// The visible page, the effect panel and the button bar show the new state.
void RefreshView(CVxMICView& view)
{
    if (view.PageContainer())
        view.PageContainer()->RefreshCurrentPage();
    if (view.EffectPanel())
        view.EffectPanel()->RefreshPanel();
    if (view.ButtonBar())
        view.ButtonBar()->UpdateConnectState();
}

void Box(CVxMICView& view, int textId, int captionId, unsigned style)
{
    plat::ShowMessageBox(&view, LangStr(textId), captionId ? LangStr(captionId) : QString(), style);
}

}  // namespace

void CLockFlow::OnLock()
{
    CVxMICDoc* doc = m_view.GetDocument();
    if (!doc)
        return;
    if (doc->m_data.unlocked)
        Lock();
    else
        OnUnlock();
}

void CLockFlow::Lock()
{
    CVxMICDoc* doc = m_view.GetDocument();
    if (!doc)
        return;
    CVxDATA& data = doc->m_data;

    SecretPassword first;
    if (!AskPassword(m_view, data, CDlgLock::ModeLock, first.pw))
        return;
    SecretPassword second;
    if (!AskPassword(m_view, data, CDlgLock::ModeConfirm, second.pw))
        return;
    if (std::memcmp(first.pw.data(), second.pw.data(), first.pw.size()) != 0) {
        Box(m_view, IDS_PASSWORD_MISMATCH, IDS_ERROR_CAPTION, plat::MbOk | plat::MbIconNone);
        return;
    }

    // The link library wipes the code once it has been sent.
    StoreCode(data.lockcode, first.pw);
    const int r = data.LockUnit();
    if (r != LINK_OK) {
        m_view.ShowDeviceError(r);
        return;
    }
    data.mic_lockmask = data.mic_lockedit;
    data.music_lockmask = data.music_lockedit;
    RefreshView(m_view);
    Box(m_view, IDS_LOCK_OK, 0, plat::MbOk | plat::MbIconNone);
}

void CLockFlow::OnUnlock()
{
    CVxMICDoc* doc = m_view.GetDocument();
    if (!doc)
        return;
    CVxDATA& data = doc->m_data;

    SecretPassword pw;
    if (!AskPassword(m_view, data, CDlgLock::ModeUnlock, pw.pw))
        return;
    StoreCode(data.unlockcode, pw.pw);
    const int r = data.UNLockUnit();
    if (r != LINK_OK) {
        // Refused, unanswered or offline: the panel counts as locked.
        data.unlocked = 0;
        Box(m_view, IDS_OPERATION_FAILED, IDS_ERROR_CAPTION, plat::MbOk | plat::MbIconError);
        return;
    }
    data.mic_lockmask = 0;
    data.music_lockmask = 0;
    RefreshView(m_view);
    data.unlocked = 1;
    Box(m_view, IDS_UNLOCK_OK, 0, plat::MbOk | plat::MbIconNone);
}
