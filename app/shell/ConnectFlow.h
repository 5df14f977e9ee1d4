// The connect flow behind the Connect button: reset the data model, connect
// (searching COM1 to COM10 when the configured port does not answer), read the
// unit's default presets, current state, DSP data and memory directory,
// refresh what the user sees and report; and the disconnect. Runs on the UI
// thread and blocks it until done.
#pragma once

#include <functional>

struct ShellParts;

// The port operations the flow uses; tests wrap the real ones to watch them.
struct FlowPortOps {
    std::function<int()> openConnection;  // non-zero when COM<rs232_port> is open
    std::function<int()> closeConnection;
};
FlowPortOps LinkFlowPortOps();

class CConnectFlow {
public:
    // Disconnects when online, else connects.
    static void ToggleConnect();
    static void OnConnect();
    static void OnDisconnect();
    // Looks for the unit on COM1 to COM10. 1 when found (its port is then
    // open and saved in the profile), 0 when none answered (no port open, the
    // previous port number kept).
    static int AutoSearchPort();

    // Replaces the port operations (empty members fall back to the link's).
    static void SetPortOps(FlowPortOps ops);

    // Ports the program can name.
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 10;
};

// Puts the page container, the button bar and the connect and disconnect
// handlers into the main view's table of parts, into entries still empty.
void InstallFlowParts(ShellParts& parts);
