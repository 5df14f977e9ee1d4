// Start-up and shutdown: the order of profile, port record, single instance
// and port; the offline start; the document from the command line; the
// About box; and a picture of the main window.
#include "CMainFrame.h"
#include "CVxMICApp.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "PictureCompare.h"
#include "Profile.h"
#include "ShellTestSupport.h"
#include "SingleInstance.h"
#include "Sonlink.h"
#include "SerialPort.h"
#include "SettingsReport.h"
#include "SettingsFaults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// What start-up saw when it called the port functions.
struct PortTrace {
    std::vector<std::string> calls;
    int portAtCreate = -1;
    int portAtOpen = -1;
    bool nameHeldAtOpen = false;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        // No real serial device is ever reached: every COMn names a missing file.
        for (int n = 1; n <= 10; ++n)
            qputenv(QStringLiteral("COM%1").arg(n).toLatin1(),
                    settings.Path(QStringLiteral("no-port-%1").arg(n)).toLocal8Bit());
        savedLang = ver_lang;
        savedPort = rs232_port;
    }
    void TearDown() override
    {
        for (int n = 1; n <= 10; ++n)
            qunsetenv(QStringLiteral("COM%1").arg(n).toLatin1());
        ver_lang = savedLang;
        rs232_port = savedPort;
    }

    // The program's services with the link's real port functions, watched.
    AppServices Watched(bool recordFails = false)
    {
        const PortOps real = LinkPortOps();
        AppServices services;
        services.port = PortOps{[this, real, recordFails] {
                                    trace.calls.push_back("create");
                                    trace.portAtCreate = rs232_port;
                                    return recordFails ? -1 : real.createTTYInfo();
                                },
                                [this, real] {
                                    trace.calls.push_back("open");
                                    trace.portAtOpen = rs232_port;
                                    plat::SingleInstance probe(CVxMICApp::InstanceName());
                                    trace.nameHeldAtOpen = !probe.TryAcquire();
                                    return real.openConnection();
                                },
                                [this, real] {
                                    trace.calls.push_back("close");
                                    return real.closeConnection();
                                },
                                real.lastError};
        return services;
    }

    TempSettings settings;
    UiRecorder ui;
    PortTrace trace;
    APPLANG savedLang{};
    int savedPort = 1;
};

TEST_F(StartupTest, PortThatCannotBeOpenedGivesTheBoxAndAnOfflineStart)
{
    CVxMICApp app(Watched());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"create", "open"}));
    EXPECT_EQ(trace.portAtCreate, 1);  // no profile yet: COM1
    EXPECT_TRUE(trace.nameHeldAtOpen);

    ASSERT_EQ(ui.boxes.size(), 1u);
    // The text, then why the port could not be opened.
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(kCurrentProfile.portFailText) +
                                    QStringLiteral("\n\nopen ") + settings.Path(QStringLiteral("no-port-1")) +
                                    QStringLiteral(": No such file or directory"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.boxes[0].style, static_cast<unsigned>(plat::MbOk | plat::MbIconError));
    EXPECT_FALSE(ui.boxes[0].hasOwner);
    EXPECT_TRUE(ui.exits.empty());

    // Running offline with a usable window.
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_TRUE(app.Frame()->isVisible());
    EXPECT_EQ(app.Frame()->windowTitle(), QString::fromUtf8(kCurrentProfile.appTitle) +
                                              QStringLiteral(" - ") +
                                              QString::fromUtf8(kCurrentProfile.companyKey));
    EXPECT_EQ(GetDoc(), app.Document());
    EXPECT_EQ(GetMainView(), app.Frame()->View());
    EXPECT_EQ(GetDoc()->m_data.connected, 0);
    EXPECT_FALSE(PortIsOpen());

    // The profile values of a first start.
    EXPECT_EQ(plat::Profile::GetString("Settings", "Language"),
              QString::fromLatin1(kCurrentProfile.startLanguage));
    EXPECT_EQ(ver_lang, kCurrentProfile.startVerLang ? LANG_ENG : LANG_CHS);
    EXPECT_EQ(plat::Profile::GetInt("Settings", "ZelFirmTypeV100", -1), 6);
    EXPECT_EQ(GetDoc()->m_data.dev_type, 6);
    EXPECT_EQ(CurFirmType, 6);
    EXPECT_FALSE(plat::Profile::HasValue("Settings", "RS232Port"));
    EXPECT_FALSE(plat::Profile::HasValue("Settings", "RS232PortString"));
    EXPECT_TRUE(plat::Profile::FilePath().contains(QString::fromUtf8(kCurrentProfile.companyKey)));

    // Shutdown: port closed, no save question, no disconnect.
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(trace.calls.back(), "close");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(StartupTest, SecondInstanceIsRefusedBeforeThePortIsTouched)
{
    plat::SingleInstance first(CVxMICApp::InstanceName());
    ASSERT_TRUE(first.TryAcquire());

    CVxMICApp app(Watched());
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(ui.exits, std::vector<int>{1});
    // The port record comes first; the port itself is never opened.
    EXPECT_EQ(trace.calls, std::vector<std::string>{"create"});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(kCurrentProfile.secondInstanceText));
    EXPECT_EQ(ui.boxes[0].caption, QString::fromUtf8(kCurrentProfile.secondInstanceCaption));
    EXPECT_EQ(ui.boxes[0].style, static_cast<unsigned>(plat::MbOk));
    EXPECT_FALSE(ui.boxes[0].hasOwner);
    EXPECT_EQ(app.Frame(), nullptr);
    // The first holder keeps the name.
    EXPECT_TRUE(first.Held());
}

// A runtime folder that cannot hold the lock file is not another copy: the
// user is told what is wrong with the folder, and the program runs.
TEST_F(StartupTest, RuntimeFolderThatCannotHoldTheLockIsNotAnotherCopy)
{
    // A file stands where the runtime folder would be.
    const QString blocked = settings.Path(QStringLiteral("blocked"));
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    qputenv("SONVARA_RUNTIME_DIR", (blocked + QStringLiteral("/run")).toLocal8Bit());

    CVxMICApp app(Watched());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(ui.exits.empty());
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"create", "open"}));
    ASSERT_GE(ui.boxes.size(), 1u);
    for (const plat::MessageBoxCall& b : ui.boxes)
        EXPECT_NE(b.text, QString::fromUtf8(kCurrentProfile.secondInstanceText));
    const QString lockPath =
        blocked + QStringLiteral("/run/") + CVxMICApp::InstanceName() + QStringLiteral(".lock");
    EXPECT_EQ(ui.boxes[0].text, CVxMICApp::LockFolderText(lockPath, QStringLiteral("Not a directory"),
                                                          kCurrentProfile.builtinLang));
    EXPECT_EQ(ui.boxes[0].style, static_cast<unsigned>(plat::MbOk | plat::MbIconWarning));
    EXPECT_NE(app.Frame(), nullptr);
    app.ExitInstance();
}

// A settings folder that cannot be made: the language the frame writes is
// not kept, the user is told, and the run still speaks the build's language
// (not the default of an empty profile, which is Chinese).
TEST_F(StartupTest, SettingsThatCannotBeKeptLeaveTheRunInTheBuildsLanguage)
{
    const QString blocked = settings.Path(QStringLiteral("blocked-config"));
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    qputenv("SONVARA_CONFIG_HOME", (blocked + QStringLiteral("/config")).toLocal8Bit());

    CVxMICApp app(Watched());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(ver_lang, kCurrentProfile.startVerLang ? LANG_ENG : LANG_CHS);
    EXPECT_FALSE(ui.boxes.empty()) << "the settings that could not be kept are told";
    EXPECT_NE(app.Frame(), nullptr);
    app.ExitInstance();
}

// The language written at start-up into a settings file that cannot take
// it: the user is told why, the file keeps its bytes and the run speaks the
// build's language. A file with stray bytes after its keys is written anew
// with what it held and the language, the old one kept beside it.
TEST_F(StartupTest, ALanguageTheSettingsCannotKeepIsTold)
{
    for (const char* name : kSettingsFaults) {
        SCOPED_TRACE(name);
        TempSettings own;
        SettingsFault fault(name);
        if (!fault.Ready())
            continue;
        plat::Profile::SetRegistryKey(QString::fromUtf8(kCurrentProfile.companyKey),
                                      QString::fromUtf8(kCurrentProfile.appTitle));
        // The other language than the build's, so the start has one to write
        // and a run that took the file's would speak the wrong one.
        ASSERT_TRUE(plat::Profile::WriteString("Settings", "Language",
                                               kCurrentProfile.startVerLang ? "chinese" : "english"));
        ASSERT_TRUE(plat::Profile::WriteInt("Settings", "RS232Port", 3));
        const QString path = plat::Profile::FilePath();
        ASSERT_TRUE(fault.Apply(path));
        ui.boxes.clear();

        CVxMICApp app(Watched());
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_NE(app.Frame(), nullptr);
        EXPECT_EQ(ver_lang, kCurrentProfile.startVerLang ? LANG_ENG : LANG_CHS);
        // Besides the box of the port that names no device.
        std::vector<plat::MessageBoxCall> told;
        for (const auto& b : ui.boxes)
            if (b.text.contains(path))
                told.push_back(b);
        ASSERT_EQ(told.size(), 1u) << "told once, though the device type is written too";
        fault.ExpectTold(told[0]);
        if (fault.Stray()) {
            EXPECT_EQ(plat::Profile::GetString("Settings", "Language"),
                      QString::fromLatin1(kCurrentProfile.startLanguage));
            EXPECT_EQ(plat::Profile::GetInt("Settings", "RS232Port", -1), 3);
        }
        app.ExitInstance();
        if (!fault.Stray()) {
            EXPECT_EQ(SettingsFault::Bytes(path), fault.Before()) << "nor at shutdown";
        }
    }
}

TEST_F(StartupTest, ConfiguredPortIsOpenedAfterTheNameIsTaken)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    qputenv("COM4", QByteArray(ptsname(master)));
    plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey), QString::fromUtf8(kCurrentProfile.appTitle));
    plat::Profile::WriteInt("Settings", "RS232Port", 4);

    CVxMICApp app(Watched());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(trace.portAtCreate, 4);
    EXPECT_EQ(trace.portAtOpen, 4);
    EXPECT_TRUE(trace.nameHeldAtOpen);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(PortIsOpen());
    // Opening the port is not connecting to the unit.
    EXPECT_EQ(GetDoc()->m_data.connected, 0);

    app.ExitInstance();
    EXPECT_FALSE(PortIsOpen());
    close(master);
}

TEST_F(StartupTest, OnlyPortsOneToTenAreUsed)
{
    struct Case {
        int stored;
        int used;
    };
    const Case cases[] = {{1, 1}, {10, 10}, {7, 7}, {0, 1}, {11, 1}, {-3, 1}, {100000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey),
                                      QString::fromUtf8(kCurrentProfile.appTitle));
        plat::Profile::WriteInt("Settings", "RS232Port", c.stored);
        trace = {};
        CVxMICApp app(Watched());
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(trace.portAtCreate, c.used);
        EXPECT_EQ(rs232_port, c.used);
        app.ExitInstance();
    }
}

TEST_F(StartupTest, MissingPortRecordRunsOfflineWithoutTouchingThePort)
{
    CVxMICApp app(Watched(/*recordFails=*/true));
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.PortRecordReady());
    EXPECT_EQ(trace.calls, std::vector<std::string>{"create"});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(kCurrentProfile.portFailText));
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_TRUE(app.Frame()->isVisible());
    app.ExitInstance();
    EXPECT_EQ(trace.calls, std::vector<std::string>{"create"});
}

TEST_F(StartupTest, DocumentOnTheCommandLineKeepsItsValues)
{
    const QString path = settings.Path(QStringLiteral("evening.dm"));
    {
        CVxMICDoc doc;
        doc.OnNewDocument();
        doc.m_data.mic_vol = 5;
        doc.m_data.music_pitch = 3;
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVxMICApp app(Watched());
    ASSERT_TRUE(app.InitInstance({path}));
    EXPECT_EQ(GetDoc()->m_data.mic_vol, 5);
    EXPECT_EQ(GetDoc()->m_data.music_pitch, 3);
    EXPECT_EQ(GetDoc()->GetPathName(), QFileInfo(path).absoluteFilePath());
    // The title is the registry key whatever was opened.
    EXPECT_EQ(GetDoc()->GetTitle(), QString::fromUtf8(CompanyKey));
    app.ExitInstance();
}

TEST_F(StartupTest, UnreadableDocumentOnTheCommandLineEndsStartUp)
{
    const QString path = settings.Path(QStringLiteral("foreign.dm"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1712, 'x'));
    f.close();
    CVxMICApp app(Watched());
    EXPECT_FALSE(app.InitInstance({path}));
    ASSERT_EQ(ui.boxes.size(), 2u);  // the port, then the file
    EXPECT_TRUE(ui.boxes[1].text.contains(QStringLiteral("foreign.dm")));
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(StartupTest, AboutBoxShowsTheProfileTexts)
{
    CVxMICApp app(Watched());
    ASSERT_TRUE(app.InitInstance({}));
    QString caption, version, key, ok;
    bool hasIcon = false;
    ui.onDialog = [&](QDialog& d) {
        caption = d.windowTitle();
        version = d.findChild<QLabel*>("1109")->text();
        key = d.findChild<QLabel*>("1197")->text();
        ok = d.findChild<QPushButton*>("1")->text();
        hasIcon = !d.findChild<QLabel*>("icon")->pixmap().isNull();
    };
    app.Frame()->View()->Run(ShellCommand::About);
    ASSERT_EQ(ui.dialogs, std::vector<QString>{"100"});
    // The About command runs the same box.
    EXPECT_TRUE(app.Frame()->ExecuteCommand(ID_APP_ABOUT));
    EXPECT_EQ(ui.dialogs.size(), 2u);
    const bool eng = kCurrentProfile.startVerLang == 1;
    EXPECT_EQ(caption, eng ? QStringLiteral("About") : QStringLiteral("关于"));
    EXPECT_EQ(ok, eng ? QStringLiteral("OK") : QStringLiteral("确定(&Y)"));
    EXPECT_EQ(version, QString::fromUtf8(VersionText));
    EXPECT_EQ(key, QString::fromUtf8(CompanyKey));
    EXPECT_TRUE(hasIcon);
    app.ExitInstance();
}

// The main window as it comes up, against the picture kept of it (every
// channel within 1).
TEST_F(StartupTest, MainWindowPicture)
{
    CVxMICApp app(Watched());
    ASSERT_TRUE(app.InitInstance({}));
    QApplication::processEvents();
    const QImage shot = app.Frame()->grab().toImage();
    EXPECT_EQ(shot.size(), CMainFrame::FixedClientSize());
    if (ScreensKeptFor(kCurrentProfile.buildName))
        ExpectLikeKeptScreen(shot, kCurrentProfile.buildName, QStringLiteral("main_window"));
    app.ExitInstance();
}

}  // namespace
