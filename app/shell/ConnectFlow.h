// The connect flow behind the Connect button: reset the data model, connect
// (searching COM1 to COM10 when the configured port does not answer), read the
// unit's default presets, current state, DSP data and memory directory,
// refresh what the user sees and report; and the disconnect. Runs on the UI
// thread and blocks it until done.
#pragma once

struct AppServices;
class CVxMICDoc;
class CVxMICView;
class QString;

class CConnectFlow {
public:
    // The flow of `view` (null: no view to refresh or own the messages, and
    // no document) with its port functions, boxes and clock from `services`.
    CConnectFlow(const AppServices& services, CVxMICView* view);
    // The flow of `view` with the view's services.
    explicit CConnectFlow(CVxMICView& view);

    void OnConnect();
    void OnDisconnect();
    // Looks for the unit on COM1 to COM10. 1 when found (its port is then
    // open and saved in the profile), 0 when none answered (no port open, the
    // previous port number kept).
    int AutoSearchPort();

private:
    void Box(int textId, int captionId, unsigned style);
    void UpdateBar();
    // Up to four tries, 300 ms after each failed one (also after the last).
    template <typename Read>
    bool ReadWithRetries(Read read);

    const AppServices& m_services;
    CVxMICView* m_view;
    CVxMICDoc* m_doc;
};

// Which of COM1..COM10 another process has open, as far as the system
// tells, in language `lang` (0 Chinese, 1 English); empty when none is.
QString PortSharersText(int lang);
