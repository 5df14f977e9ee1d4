// What the panel-lock and serial-port dialog tests share: the program started
// the way main() starts it, with recording stand-ins for the page container,
// the effect panel and the button bar (each call is logged together with the
// message boxes, so their order can be checked), a private settings folder
// with every COM port naming a missing device, and a script of answers for
// the modal dialogs.
#pragma once

#include "ShellTestSupport.h"

#include "CVxMICApp.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "LinkGlobals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "ProcessExit.h"
#include "Profile.h"
#include "StringTable.h"

#include <QDialog>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace locktest {

// Everything the program showed or refreshed, in order.
struct EventLog {
    std::vector<std::string> events;
    std::vector<plat::MessageBoxCall> boxes;
    // Lock state the button bar saw at each of its updates (1 = unlocked).
    std::vector<int> barUnlocked;
    std::vector<int> barConnected;
    void Add(const std::string& e) { events.push_back(e); }
    int Count(const std::string& e) const
    {
        int n = 0;
        for (const std::string& s : events)
            n += s == e;
        return n;
    }
    // Position of the first event e at or after `from`, -1 when none.
    int Find(const std::string& e, int from = 0) const
    {
        for (size_t i = static_cast<size_t>(from); i < events.size(); ++i)
            if (events[i] == e)
                return static_cast<int>(i);
        return -1;
    }
    void Clear()
    {
        events.clear();
        boxes.clear();
        barUnlocked.clear();
        barConnected.clear();
    }
};

inline EventLog& Log()
{
    static EventLog log;
    return log;
}

class RecPages : public PageContainerPart {
public:
    explicit RecPages(QWidget* parent) : m_w(new QWidget(parent)) { }
    QWidget* Widget() override { return m_w; }
    bool CreatePages() override { return true; }
    void SelectPage(int) override { }
    void RefreshCurrentPage() override { Log().Add("page"); }

private:
    QWidget* m_w;
};

class RecPanel : public EffectPanelPart {
public:
    explicit RecPanel(QWidget* parent) : m_w(new QWidget(parent)) { }
    QWidget* Widget() override { return m_w; }
    void SetupParamColumns() override { }
    void RefreshPanel() override { Log().Add("panel"); }

private:
    QWidget* m_w;
};

class RecBar : public ButtonBarPart {
public:
    explicit RecBar(QWidget* parent) : m_w(new QWidget(parent)) { }
    QWidget* Widget() override { return m_w; }
    void UpdateConnectState() override
    {
        Log().Add("bar");
        if (CVxMICDoc* doc = GetDoc()) {
            Log().barUnlocked.push_back(doc->m_data.unlocked);
            Log().barConnected.push_back(doc->m_data.connected);
        }
    }

private:
    QWidget* m_w;
};

// Answers the modal dialogs in turn; a dialog with no answer left is
// cancelled.
class DialogScript {
public:
    using Answer = std::function<int(QDialog&)>;
    DialogScript()
    {
        plat::SetModalDialogHook([this](QDialog& d) {
            opened.push_back(d.objectName());
            if (answers.empty())
                return static_cast<int>(plat::DlgCancel);
            Answer a = std::move(answers.front());
            answers.pop_front();
            return a(d);
        });
        // A box gets its first button: OK, or Yes to a question.
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) {
            Log().Add("box");
            Log().boxes.push_back(c);
            const unsigned buttons = c.style & plat::MbButtonMask;
            return static_cast<int>(buttons == plat::MbYesNo || buttons == plat::MbYesNoCancel ? plat::IdYes
                                                                                               : plat::IdOk);
        });
    }
    ~DialogScript()
    {
        plat::SetModalDialogHook({});
        plat::SetMessageBoxHook({});
    }
    std::deque<Answer> answers;
    std::vector<QString> opened;
};

// Settings and COM ports of one test: COM1..COM10 name missing devices.
class PortEnv {
public:
    PortEnv()
    {
        EnsureQtApp();
        for (int n = 1; n <= 10; ++n)
            PointNowhere(n);
    }
    ~PortEnv()
    {
        for (int n = 1; n <= 10; ++n)
            qunsetenv(Name(n).constData());
    }
    void PointNowhere(int n) const
    {
        qputenv(Name(n).constData(), m_settings.Path(QStringLiteral("no-such-port-%1").arg(n)).toLocal8Bit());
    }
    // The port number the program starts with.
    void StartOn(int n) const
    {
        plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey),
                                      QString::fromUtf8(kCurrentProfile.appTitle));
        plat::Profile::WriteInt(QStringLiteral("Settings"), QStringLiteral("RS232Port"), n);
    }

private:
    static QByteArray Name(int n) { return QStringLiteral("COM%1").arg(n).toLatin1(); }
    TempSettings m_settings;
};

// The program started as main() starts it, with the recording parts and the
// handlers `install` puts in; shut down when destroyed.
class RunningApp {
public:
    explicit RunningApp(const std::function<void(ShellParts&)>& install)
    {
        plat::SetProcessExitHook([this](int code) { exitCode = code; });
        AppServices services;
        ShellParts& parts = services.parts;
        parts.makePageContainer = [](QWidget* v) { return std::make_unique<RecPages>(v); };
        parts.makeEffectPanel = [](QWidget* v) { return std::make_unique<RecPanel>(v); };
        parts.makeButtonBar = [](QWidget* v) { return std::make_unique<RecBar>(v); };
        install(parts);
        m_app = std::make_unique<CVxMICApp>(std::move(services));
        started = m_app->InitInstance({});
        QApplication::processEvents();
        Log().Clear();
    }
    ~RunningApp()
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        plat::SetProcessExitHook({});
    }
    CVxMICDoc* doc() { return m_app->Document(); }
    AppServices& services() { return m_app->Services(); }
    CVxDATA& data() { return m_app->Document()->m_data; }
    CVxMICView* view() { return GetMainView(); }

    bool started = false;
    int exitCode = -1;

private:
    std::unique_ptr<CVxMICApp> m_app;
};

}  // namespace locktest
