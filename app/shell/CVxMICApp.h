// Start-up and shutdown of the program: profile, serial port, single
// instance, document and main window; the About box (the view's About
// command, ShellParts.cpp).
#pragma once

#include "AppServices.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class CMainFrame;
class CVxMICDoc;
namespace plat {
class SingleInstance;
}

// The About box (dialog 100).
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

class CVxMICApp {
public:
    // Owns `services` and hands them to the main view; start-up fills their
    // parts' empty entries with the program's own pieces.
    explicit CVxMICApp(AppServices services = AppServices());
    ~CVxMICApp();

    // Runs the start-up; `args` are the command-line arguments after the
    // program name (a document file to open). False ends the program.
    bool InitInstance(const QStringList& args);
    // Closes the port; returns the exit code.
    int ExitInstance();

    AppServices& Services() { return m_services; }
    CVxMICDoc* Document() const { return m_doc.get(); }
    CMainFrame* Frame() const { return m_frame.get(); }
    QString StartDir() const { return m_startDir; }
    bool PortRecordReady() const { return m_portRecord; }

    static QString InstanceName();  // CompanyKey + " ZelKalaOKE"
    // Text of the second-instance and port-failure boxes of the build.
    static QString SecondInstanceText();
    static QString SecondInstanceCaption();
    static QString PortFailText();
    // The runtime folder cannot take the single-instance lock file: what is
    // wrong with it, in language `lang` (0 Chinese, 1 English).
    static QString LockFolderText(const QString& lockPath, const QString& reason, int lang);

private:
    AppServices m_services;
    QString m_startDir;
    bool m_portRecord = false;
    std::unique_ptr<plat::SingleInstance> m_instance;
    std::unique_ptr<CVxMICDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};
