// What the page-container, button-bar and connect-flow tests share: a Qt
// application for the whole test program, a private settings and lock folder
// with every COM port pointing nowhere, a recorder that answers message
// boxes, the program started the way main() starts it, and dead serial lines
// (pseudo-terminals nobody answers on).
#pragma once

#include "CVxMICApp.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "LinkGlobals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ProcessExit.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace flowtest {

inline QApplication& App()
{
    return testsupport::qtTestApp("flow_test");
}

// Settings, single-instance lock and COM ports of one test.
class TestEnv {
public:
    TestEnv()
    {
        App();
        setenv("SONVARA_CONFIG_HOME", m_dir.path().toLocal8Bit().constData(), 1);
        setenv("SONVARA_RUNTIME_DIR", m_dir.path().toLocal8Bit().constData(), 1);
        for (int n = 1; n <= 10; ++n)
            PointNowhere(n);
    }
    // COMn names a device that does not exist: opening it fails.
    void PointNowhere(int n) const
    {
        const std::string path = m_dir.path().toStdString() + "/no-such-port-" + std::to_string(n);
        setenv(("COM" + std::to_string(n)).c_str(), path.c_str(), 1);
    }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Answers every message box with OK and keeps what was shown.
class BoxRecorder {
public:
    BoxRecorder()
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& c) {
            calls.push_back(c);
            if (onBox)
                onBox(c);
            return plat::IdOk;
        });
        plat::SetModalDialogHook([](QDialog&) { return plat::DlgCancel; });
    }
    ~BoxRecorder()
    {
        plat::SetMessageBoxHook({});
        plat::SetModalDialogHook({});
    }
    std::vector<plat::MessageBoxCall> calls;
    std::function<void(const plat::MessageBoxCall&)> onBox;
};

// A serial line with nothing on the far end: the slave side of a
// pseudo-terminal whose master only collects what the PC writes.
class DeadLine {
public:
    DeadLine()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0) {
            if (const char* s = ptsname(m_master))
                m_slave = s;
        }
        if (m_master >= 0)
            fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~DeadLine()
    {
        if (m_master >= 0)
            close(m_master);
    }
    DeadLine(const DeadLine&) = delete;
    DeadLine& operator=(const DeadLine&) = delete;

    bool Ok() const { return !m_slave.empty(); }
    void UseAsPort(int n) const { setenv(("COM" + std::to_string(n)).c_str(), m_slave.c_str(), 1); }
    // Everything the PC wrote so far.
    std::vector<unsigned char> Received()
    {
        unsigned char buf[4096];
        ssize_t r;
        while ((r = read(m_master, buf, sizeof buf)) > 0)
            m_rx.insert(m_rx.end(), buf, buf + r);
        return m_rx;
    }

private:
    int m_master = -1;
    std::string m_slave;
    std::vector<unsigned char> m_rx;
};

// The program started as main() starts it: profile, port, document, main
// window, pages and panels; shut down when destroyed.
class RunningApp {
public:
    explicit RunningApp(AppServices services = AppServices())
    {
        plat::SetProcessExitHook([this](int code) { exitCode = code; });
        m_app = std::make_unique<CVxMICApp>(std::move(services));
        started = m_app->InitInstance({});
        App().processEvents();
    }
    ~RunningApp()
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        plat::SetProcessExitHook({});
    }
    CVxMICApp& app() { return *m_app; }
    AppServices& services() { return m_app->Services(); }
    CVxMICDoc* doc() { return m_app->Document(); }
    CVxMICView* view() { return GetMainView(); }

    bool started = false;
    int exitCode = -1;

private:
    std::unique_ptr<CVxMICApp> m_app;
};

}  // namespace flowtest
