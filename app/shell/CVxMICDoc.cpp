#include "CVxMICDoc.h"

#include "FileDialogs.h"
#include "MessageBox.h"
#include "PcFile.h"
#include "Profile.h"
#include "SaveReport.h"
#include "SettingsReport.h"
#include "ShellHost.h"
#include "StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace {

CVxMICDoc* g_active = nullptr;

enum : BYTE {
    SYSOPT1_EFFECT_INIT = 0x40,    // bit 6 of sysopt1
    SYSOPT2_REMOTE_RECALL = 0x80,  // bit 7 of sysopt2
};

// Recent documents kept in the profile.
constexpr int kRecentFiles = 4;

}  // namespace

CVxMICDoc::CVxMICDoc()
{
    g_active = this;
    InstallShellHost();
}

CVxMICDoc::~CVxMICDoc()
{
    if (g_active == this)
        g_active = nullptr;
}

CVxMICDoc* CVxMICDoc::Active()
{
    return g_active;
}

QString CVxMICDoc::DocStringPart(int index)
{
    const QStringList parts = RcStr(IDS_DOC_STRING).split(QLatin1Char('\n'));
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}

QString CVxMICDoc::FileFilter()
{
    return DocStringPart(3);
}

QString CVxMICDoc::DefaultExtension()
{
    QString ext = DocStringPart(4);
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return ext;
}

void CVxMICDoc::SetTitle(const QString& title)
{
    m_title = title;
    emit TitleChanged(m_title);
}

bool CVxMICDoc::OnNewDocument()
{
    m_data.InitData();
    m_data.sysopt2 |= SYSOPT2_REMOTE_RECALL;
    m_data.sysopt1 &= static_cast<BYTE>(~SYSOPT1_EFFECT_INIT);
    m_path.clear();
    m_loadedFromFile = false;
    SetTitle(QString::fromLatin1(kUntitledTitle));
    return true;
}

void CVxMICDoc::ReportOpenFailure(const QString& path, const QString& reason)
{
    plat::ShowMessageBox(m_owner, QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + reason, QString(),
                         plat::MbOk | plat::MbIconWarning);
}

bool CVxMICDoc::OnOpenDocument(const QString& path)
{
    // Bytes beyond the file's own length are never looked at.
    QByteArray bytes;
    if (const plat::FileResult read = plat::ReadFileBytes(path, bytes, DOC_FILE_SIZE); !read) {
        plat::ShowMessageBox(m_owner, plat::ReadFailureText(QString::fromLatin1(kFailedToOpenText), read),
                             QString(), plat::MbOk | plat::MbIconWarning);
        return false;
    }

    // Load into a copy: the document changes only when the whole file was good.
    CVxDATA loaded = m_data;
    const DocLoadResult r = bytes.isEmpty() ? DocLoadResult::TooShort : LoadDocData(bytes, loaded);
    if (r != DocLoadResult::Ok) {
        ReportOpenFailure(path, QString::fromLatin1(kUnexpectedFormatText));
        return false;
    }
    m_data = loaded;
    // Make the loaded preset the unit's current one (returns at once offline).
    m_data.RecallPreset();
    m_path = QFileInfo(path).absoluteFilePath();
    m_loadedFromFile = true;
    SetTitle(QFileInfo(path).fileName());
    plat::RecentFileList mru(kRecentFiles);
    mru.Load();
    ReportSettingsWrite(m_owner, mru.Add(m_path));
    return true;
}

bool CVxMICDoc::OnSaveDocument(const QString& path)
{
    // A write the disk refuses does not count as saved, and the old file stays.
    const plat::FileResult written = plat::WriteFileBytes(path, StoreDocData(m_data));
    if (!written) {
        plat::ShowMessageBox(m_owner, plat::WriteFailureText(QString::fromLatin1(kFailedToSaveText), written),
                             QString(), plat::MbOk | plat::MbIconWarning);
        return false;
    }
    // The file holds the document now, even when the system could not
    // confirm it: the title says so, and the user is told.
    m_path = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    ReportUnconfirmedSave(m_owner, written);
    plat::RecentFileList mru(kRecentFiles);
    mru.Load();
    ReportSettingsWrite(m_owner, mru.Add(m_path));
    return true;
}

void CVxMICDoc::RunInitialUpdate()
{
    if (m_initialUpdate)
        m_initialUpdate();
}

bool CVxMICDoc::FileNew()
{
    if (!OnNewDocument())
        return false;
    RunInitialUpdate();
    return true;
}

bool CVxMICDoc::FileOpen()
{
    const QString filter = FileFilter() + QStringLiteral(";;All Files (*)");
    const QString path = plat::GetOpenFileName(m_owner, QString(), QString(), filter);
    if (path.isEmpty())
        return false;
    if (!OnOpenDocument(path))
        return false;
    RunInitialUpdate();
    return true;
}

bool CVxMICDoc::FileSave()
{
    if (m_path.isEmpty())
        return FileSaveAs();
    return OnSaveDocument(m_path);
}

bool CVxMICDoc::FileSaveAs()
{
    QString suggested = m_path;
    if (suggested.isEmpty()) {
        suggested = m_title;
        suggested.remove(QLatin1Char('/'));
        suggested.remove(QLatin1Char('\\'));
    }
    const QString path =
        plat::GetSaveFileName(m_owner, QString(), suggested, FileFilter(), DefaultExtension());
    if (path.isEmpty())
        return false;
    return OnSaveDocument(path);
}
