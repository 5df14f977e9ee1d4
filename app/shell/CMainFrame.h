// The program's only main window: fixed size, caption "<title> - <document>",
// no menu and no bars. It fixes the text language of the run at construction
// and carries the document keys (Ctrl+N, Ctrl+O, Ctrl+S).
#pragma once

#include <QMainWindow>

class CVxMICDoc;
class CVxMICView;
struct AppServices;

// Command ids of the shell.
enum : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_APP_ABOUT = 57664,
    ID_DEVICE_SETTINGS = 32771,
    ID_CONNECT = 32772,
    ID_DISCONNECT = 32773,
    ID_TOGGLE_LOCK = 32774,
    ID_UNLOCK = 32775,
    ID_RS232_SETUP = 32776,
    ID_SYSTEM_CONFIG = 32785,
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The view gets `services`, which outlive the window.
    CMainFrame(CVxMICDoc* doc, AppServices& services);
    ~CMainFrame() override;

    CVxMICView* View() const { return m_view; }
    CVxMICDoc* Document() const { return m_doc; }

    // Client area of the window: 1024 pixels wide, 701 high.
    static QSize FixedClientSize();

    // Enabling rule of a command as the keys see it.
    bool IsCommandEnabled(int id) const;
    // Runs a command the way a key does: only while it is enabled. Returns
    // whether it ran.
    bool ExecuteCommand(int id);

    void UpdateCaption();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    CVxMICDoc* m_doc;
    CVxMICView* m_view;
};
