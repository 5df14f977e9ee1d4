/*
 * Brings the unit online and offline and keeps the document, the panels and the button bar in step
 * with the link. Connecting resets the data model, tries the current port, then searches the
 * others; if no unit answers, the offline edits return. Once linked, it reads the presets and the
 * current state from the unit before the page and panel are redrawn. The port number in rs232_port
 * is shared with the rest of the program, so the search leaves it either on the port that answered
 * or on the earlier one.
 */
#include "ConnectFlow.h"

#include "AppServices.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "FreqTables.h"
#include "MessageBox.h"
#include "PortSetting.h"
#include "Profile.h"
#include "SettingsKeys.h"
#include "SettingsReport.h"
#include "Sonlink.h"
#include "StringTable.h"
#include "DeviceOps.h"
#include "ModelProfile.h"

#include <QStringList>
#include <algorithm>

#include <memory>

namespace {

enum : BYTE {
    SYSOPT1_EFFECT_INIT = 0x40,    // bit 6 of sysopt1
    SYSOPT2_REMOTE_RECALL = 0x80,  // bit 7 of sysopt2
};

enum : int {
    LINK_MODE_PC = 2,
    READ_TRIES = 4,
    READ_RETRY_MS = 300,
    AFTER_CONNECT_MS = 400,
};

}  // namespace

// A null view gives a null document: OnConnect then returns at once and the port search can find
// nothing.
CConnectFlow::CConnectFlow(const AppServices& services, CVxMICView* view)
    : m_services(services), m_view(view), m_doc(view ? view->GetDocument() : nullptr)
{ }

CConnectFlow::CConnectFlow(CVxMICView& view) : CConnectFlow(view.Services(), &view) { }

void CConnectFlow::Box(int textId, int captionId, unsigned style)
{
    plat::ShowMessageBox(m_view, LangStr(textId), LangStr(captionId), style);
}

void CConnectFlow::UpdateBar()
{
    if (m_view && m_view->ButtonBar())
        m_view->ButtonBar()->UpdateConnectState();
}

// Stops at the first success. The pause follows the last failed try too, so a read that keeps
// failing costs four pauses, 1200 ms, besides its own time.
template <typename Read>
bool CConnectFlow::ReadWithRetries(Read read)
{
    for (int i = 0; i < READ_TRIES; ++i) {
        if (read())
            return true;
        m_services.Sleep(READ_RETRY_MS);
    }
    return false;
}

void CConnectFlow::OnConnect()
{
    CVxMICDoc* doc = m_doc;
    if (!doc)
        return;
    CVxDATA& data = doc->m_data;

    const int devType = DeviceTypeList[0];
    ReportAutomaticSettingsWrite(m_view, plat::Profile::WriteInt(kSettings, kFirmType, devType));
    data.dev_type = static_cast<BYTE>(devType);
    data.link_mode = LINK_MODE_PC;

    // The user's offline edits come back if no unit answers.
    auto offline = std::make_unique<CVxDATA>(data);
    data.InitData();
    data.sysopt1 &= static_cast<BYTE>(~SYSOPT1_EFFECT_INIT);
    data.sysopt2 |= SYSOPT2_REMOTE_RECALL;

    // Any link still up is dropped before the new attempt.
    data.DisConnectDevice();
    int r = data.ConnectDevice();
    if (r != LINK_OK) {
        if (AutoSearchPort())
            r = data.ConnectDevice();
        if (r != LINK_OK) {
            // The copy brings back the flags from before the attempt as well, so the link flags
            // must be cleared after it, not before.
            data = *offline;
            data.connected = 0;
            data.sysman_ok = 0;
            UpdateBar();
            // Another program reading the port takes the unit's replies:
            // where the system tells, say so under the cable hint.
            QString text = LangStr(IDS_CONNECT_FAILED);
            const QString shared = PortSharersText(kCurrentProfile.builtinLang);
            if (!shared.isEmpty())
                text += QStringLiteral("\n\n") + shared;
            plat::ShowMessageBox(m_view, text, LangStr(IDS_ERROR_CAPTION), plat::MbOk | plat::MbIconError);
            return;
        }
    }
    offline.reset();

    m_services.Sleep(AFTER_CONNECT_MS);

    const int presets = data.MCUToPCSaveEffectPreset();
    if (presets != LINK_OK)
        Box(IDS_OK_RESULT + presets, IDS_ERROR_CAPTION, plat::MbOk | plat::MbIconError);

    // The flag is tested again after the preset read; the remaining reads need a live link.
    if (data.connected) {
        const bool state = ReadWithRetries([&] { return data.SendCurrentFromMCU() != 0; });
        // Both reads run before either result is tested, so a failed first read does not skip the
        // second, and one box covers both.
        const bool dsp = ReadWithRetries([&] { return data.SendCurrent1701FromMCU() != 0; });
        if (!state || !dsp)
            Box(IDS_READ_FAILED, IDS_ERROR_CAPTION, plat::MbOk | plat::MbIconNone);
        if (data.SendMemoryRefresh() == 0)
            Box(IDS_REFRESH_FAILED, IDS_RESULT_CAPTION, plat::MbOk | plat::MbIconNone);
    }

    if (m_view) {
        if (m_view->PageContainer())
            m_view->PageContainer()->RefreshCurrentPage();
        if (m_view->EffectPanel())
            m_view->EffectPanel()->RefreshPanel();
    }
    UpdateBar();
    Box(IDS_CONNECT_OK, IDS_RESULT_CAPTION, plat::MbOk | plat::MbIconInformation);
}

void CConnectFlow::OnDisconnect()
{
    if (CVxMICDoc* doc = m_doc) {
        doc->m_data.DisConnectDevice();
        doc->m_data.connected = 0;
        doc->m_data.unlocked = 1;
    }
    UpdateBar();
}

// Returns 1 with the answering port open and its number saved, ready for the caller's next
// ConnectDevice. Returns 0 with the last port tried closed and the earlier number restored and
// saved.
int CConnectFlow::AutoSearchPort()
{
    CVxMICDoc* doc = m_doc;
    // Only COM1..COM10 name a port; anything else goes back to COM1.
    const int previous = IsNamedPort(rs232_port) ? rs232_port : kFirstPort;
    m_services.port.closeConnection();
    for (int n = kFirstPort; n <= kLastPort; ++n) {
        rs232_port = n;
        // The unit is queried only on a port that opened; a port that opens without an answer is
        // closed before the next number.
        if (m_services.port.openConnection() && doc && doc->m_data.FunAutoSearch() == LINK_OK) {
            ReportSettingsWrite(m_view, SavePort(n));
            return 1;
        }
        m_services.port.closeConnection();
    }
    rs232_port = previous;
    ReportSettingsWrite(m_view, SavePort(previous));
    return 0;
}

QString PortSharersText(int lang)
{
    QStringList lines;
    std::vector<std::string> seen;
    for (int n = kFirstPort; n <= kLastPort; ++n) {
        const std::string device = PortDevicePath(n);
        // Two COM numbers can lead to the same device; it is listed once, under the lowest number.
        if (device.empty() || std::find(seen.begin(), seen.end(), device) != seen.end())
            continue;
        seen.push_back(device);
        for (const PortOpener& o : OtherPortOpeners(device)) {
            const QString dev = QString::fromLocal8Bit(device.c_str());
            const QString cmd = QString::fromLocal8Bit(o.command.c_str());
            lines << (lang == 1
                          ? QStringLiteral("COM%1 (%2) is also open in %3 (process %4): that program may "
                                           "take the unit's replies. Close it and connect again.")
                          : QStringLiteral(
                                "COM%1 (%2) 同时被程序 %3 (进程 %4) 打开: 该程序可能读走设备的回应. "
                                "请关闭它后重新连接."))
                         .arg(n)
                         .arg(dev, cmd)
                         .arg(o.pid);
        }
    }
    // Stays empty when no other opener is found, which the caller takes as nothing to add.
    return lines.join(QLatin1Char('\n'));
}
