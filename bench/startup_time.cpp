// Start-up of the editor against two Qt Widgets windows of the same size, in
// one run: a bare one that draws nothing, and a fair one of stock widgets
// showing about what the editor's first frame shows (FairWindow.h). Each is
// timed from exec until the main window is mapped and its first
// complete frame is on the X display (the drawing reported by the X DAMAGE
// extension covers the whole window), and the peak memory of the process at
// that moment (and, for comparison, when the window was mapped). Needs an X display of its own (run it under xvfb-run): any
// large window mapped there is taken as the started program's.
//
// The editor opens its serial port at start: it is pointed at the emulated
// unit on a pseudo-terminal, as a user of the bundled emulated unit has it,
// never at a real port of the machine.
//
//   startup_time [rounds] [--verbose]  (the editor is the one built beside it)
//   startup_time --minimal W H         (the bare baseline window; used by the bench)
//   startup_time --fair W H            (the fair baseline window)
//
// --verbose prints every round, and how long after its first complete frame
// the window was drawn on last before it stayed still (a frame that comes
// out complete but is then painted over would show there).
#include "FairWindow.h"
#include "Spread.h"

#include <QApplication>
#include <QWidget>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - t0).count();
}

struct Sample {
    double mappedMs = 0;   // the window mapped
    double frameMs = 0;    // its first complete frame drawn
    double settledMs = 0;  // the last drawing before it stayed still
    double mappedMb = 0;   // peak memory when mapped
    double peakMb = 0;     // peak memory when drawn
    int width = 0;
    int height = 0;
};

double PeakMemoryMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Which pixels of a window have been drawn since it was mapped.
class Coverage {
public:
    void Reset(int w, int h)
    {
        m_w = w;
        m_h = h;
        m_drawn.assign(static_cast<size_t>(w) * h, 0);
        m_count = 0;
    }
    void Add(int x, int y, int w, int h)
    {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(m_w, x + w), y1 = std::min(m_h, y + h);
        for (int r = y0; r < y1; ++r) {
            uint8_t* row = m_drawn.data() + static_cast<size_t>(r) * m_w;
            for (int col = x0; col < x1; ++col) {
                m_count += row[col] == 0;
                row[col] = 1;
            }
        }
    }
    bool Complete() const { return m_w > 0 && m_count == static_cast<size_t>(m_w) * m_h; }

private:
    int m_w = 0;
    int m_h = 0;
    std::vector<uint8_t> m_drawn;
    size_t m_count = 0;
};

class XWatch {
public:
    XWatch()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!ext || !ext->present)
            return;
        m_damageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_ok = true;
    }
    ~XWatch() { xcb_disconnect(m_c); }
    bool Ok() const { return m_ok; }

    // Starts argv, waits until a window of at least minW x minH is mapped and
    // completely drawn, then until nothing has been drawn on it for a while,
    // and ends the process again.
    bool Measure(const std::vector<std::string>& args, int minW, int minH, Sample* out);

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    bool m_ok = false;
};

bool XWatch::Measure(const std::vector<std::string>& args, int minW, int minH, Sample* out)
{
    // The window stays still this long once drawn: taken as settled; a
    // window that never does is left after a few seconds.
    constexpr auto kQuiet = std::chrono::milliseconds(500);
    constexpr auto kSettleAtMost = std::chrono::seconds(3);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Every top-level window gets a damage record when it is created, before
    // it can be mapped and drawn on.
    std::map<xcb_window_t, xcb_damage_damage_t> damages;
    xcb_window_t window = 0;
    Coverage coverage;
    bool framed = false;
    Clock::time_point lastDraw{}, framedAt{};
    const auto deadline = start + std::chrono::seconds(60);
    pollfd pfd{xcb_get_file_descriptor(m_c), POLLIN, 0};
    for (;;) {
        const auto now = Clock::now();
        if (now > deadline || (framed && (now - lastDraw > kQuiet || now - framedAt > kSettleAtMost)))
            break;
        xcb_generic_event_t* ev = xcb_poll_for_event(m_c);
        if (!ev) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                break;  // ended before its window came up
            poll(&pfd, 1, 5);
            continue;
        }
        const auto at = Clock::now();
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(ev);
            if (create->parent == m_root && !damages.count(create->window)) {
                const xcb_damage_damage_t d = xcb_generate_id(m_c);
                xcb_damage_create(m_c, d, create->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(m_c);
                damages[create->window] = d;
            }
        } else if (type == XCB_MAP_NOTIFY && !window) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(ev);
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, map->window), nullptr);
            if (g && g->width >= minW && g->height >= minH && damages.count(map->window)) {
                window = map->window;
                out->mappedMs = MsSince(start, at);
                out->mappedMb = PeakMemoryMb(pid);
                out->width = g->width;
                out->height = g->height;
                coverage.Reset(g->width, g->height);
            }
            std::free(g);
        } else if (type == m_damageEvent) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
            if (window && d->drawable == window) {
                lastDraw = at;
                if (!framed) {
                    coverage.Add(d->area.x, d->area.y, d->area.width, d->area.height);
                    if (coverage.Complete()) {
                        framed = true;
                        framedAt = at;
                        out->frameMs = MsSince(start, at);
                        out->peakMb = PeakMemoryMb(pid);
                    }
                }
            }
        }
        std::free(ev);
    }
    if (framed)
        out->settledMs = MsSince(start, lastDraw);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    for (const auto& [w, d] : damages)
        xcb_damage_destroy(m_c, d);
    xcb_flush(m_c);
    return framed;
}

// The emulated unit on a pseudo-terminal for the whole run; it ends when its
// standard input closes.
class EmulatedUnit {
public:
    bool Start(const char* path)
    {
        int in[2], outp[2];
        if (pipe(in) != 0 || pipe(outp) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(outp[1], STDOUT_FILENO);
            close(in[0]);
            close(in[1]);
            close(outp[0]);
            close(outp[1]);
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(outp[1]);
        m_input = in[1];
        FILE* said = fdopen(outp[0], "r");
        char line[512] = {};
        const bool read = said && std::fgets(line, sizeof line, said);
        if (said)
            std::fclose(said);
        if (!read || std::strncmp(line, "PTY ", 4) != 0)
            return false;
        m_pty = line + 4;
        m_pty.erase(m_pty.find_last_not_of("\r\n") + 1);
        return true;
    }
    ~EmulatedUnit()
    {
        if (m_input >= 0)
            close(m_input);
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    const std::string& Pty() const { return m_pty; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    std::string m_pty;
};

using benchspread::Median;

int MinimalWindow(int argc, char** argv, int w, int h)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(w, h);
    window.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--minimal") == 0)
        return MinimalWindow(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--fair") == 0)
        return FairWindow(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    int rounds = 7;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }

    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    const std::vector<std::string> editor = {SONVARA_EDITOR_PATH};
    XWatch display;
    if (!display.Ok()) {
        std::fprintf(stderr,
                     "startup_time: no X display with the DAMAGE extension (run it under xvfb-run)\n");
        return 1;
    }

    // The editor starts as a new user's would, in folders of its own. A
    // desktop session keeps its runtime folder in memory (/run/user/<uid>),
    // and so does the run where it can: the single-copy lock lives there.
    char work[] = "/tmp/sonvara-startup-XXXXXX";
    if (!mkdtemp(work))
        return 1;
    const std::string dir = work;
    char shm[] = "/dev/shm/sonvara-startup-XXXXXX";
    const std::string runtime = mkdtemp(shm) ? std::string(shm) : dir + "/runtime";
    mkdir(runtime.c_str(), 0700);
    setenv("SONVARA_CONFIG_HOME", (dir + "/config").c_str(), 1);
    setenv("SONVARA_RUNTIME_DIR", (runtime + "/run").c_str(), 1);
    setenv("SONVARA_CONTROL_REGISTRY", (dir + "/controls.reg").c_str(), 1);
    const std::string xdg = runtime + "/xdg";
    mkdir(xdg.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", xdg.c_str(), 1);
    // The editor is ended by a signal, which leaves its lock behind; a user
    // who closes the window leaves none, so the next start finds none.
    const std::string clearLock = "rm -rf '" + runtime + "/run'";
    auto measureEditor = [&](int minW, int minH, Sample* out) {
        const bool ok = display.Measure(editor, minW, minH, out);
        std::system(clearLock.c_str());
        return ok;
    };

    // A new user's settings name COM1: that is the emulated unit.
    EmulatedUnit unit;
    if (!unit.Start(SONVARA_UNITSIM_PATH)) {
        std::fprintf(stderr, "startup_time: the emulated unit did not start\n");
        return 1;
    }
    setenv("COM1", unit.Pty().c_str(), 1);

    // A first start registers the controls and warms the caches; not counted.
    Sample first;
    if (!measureEditor(600, 400, &first)) {
        std::fprintf(stderr, "startup_time: the editor's window never came up\n");
        return 1;
    }
    const std::vector<std::string> minimal = {self, "--minimal", std::to_string(first.width),
                                              std::to_string(first.height)};
    const std::vector<std::string> fair = {self, "--fair", std::to_string(first.width),
                                           std::to_string(first.height)};
    // A first start of the fair window loads its fonts into the caches the
    // editor's first start warmed; not counted either.
    Sample fairFirst;
    if (!display.Measure(fair, first.width, first.height, &fairFirst)) {
        std::fprintf(stderr, "startup_time: the fair window never came up\n");
        return 1;
    }
    std::vector<double> edMs, edMb, minMs, minMb, fairMs, fairMb, edMapped, minMapped, edMappedMb,
        minMappedMb;
    for (int i = 0; i < rounds; ++i) {
        Sample e, m, f;
        if (!measureEditor(first.width, first.height, &e) ||
            !display.Measure(minimal, first.width, first.height, &m) ||
            !display.Measure(fair, first.width, first.height, &f)) {
            std::fprintf(stderr, "startup_time: a window never came up\n");
            return 1;
        }
        if (verbose) {
            std::printf("round %d: editor mapped %.0f, drawn %.0f, last drawn %.0f ms, %.1f MB; "
                        "minimal mapped %.0f, drawn %.0f, last drawn %.0f ms, %.1f MB; "
                        "fair drawn %.0f ms, %.1f MB\n",
                        i + 1, e.mappedMs, e.frameMs, e.settledMs, e.peakMb, m.mappedMs, m.frameMs,
                        m.settledMs, m.peakMb, f.frameMs, f.peakMb);
        }
        edMs.push_back(e.frameMs);
        edMb.push_back(e.peakMb);
        edMapped.push_back(e.mappedMs);
        edMappedMb.push_back(e.mappedMb);
        minMappedMb.push_back(m.mappedMb);
        minMs.push_back(m.frameMs);
        minMb.push_back(m.peakMb);
        minMapped.push_back(m.mappedMs);
        fairMs.push_back(f.frameMs);
        fairMb.push_back(f.peakMb);
    }
    std::printf("window %d x %d, %d rounds, medians\n", first.width, first.height, rounds);
    std::printf("mapped:                   editor %.0f ms, minimal window %.0f ms\n", Median(edMapped),
                Median(minMapped));
    std::printf("start-up to first frame:  editor %.0f ms, minimal window %.0f ms, fair window %.0f ms\n",
                Median(edMs), Median(minMs), Median(fairMs));
    std::printf("peak memory when mapped:  editor %.1f MB, minimal window %.1f MB\n", Median(edMappedMb),
                Median(minMappedMb));
    std::printf("peak memory when drawn:   editor %.1f MB, minimal window %.1f MB, fair window %.1f MB\n",
                Median(edMb), Median(minMb), Median(fairMb));
    using benchspread::PairwiseRatios;
    using benchspread::PrintRatio;
    PrintRatio("start-up editor / minimal window", PairwiseRatios(edMs, minMs));
    PrintRatio("start-up editor / fair window", PairwiseRatios(edMs, fairMs));
    PrintRatio("peak memory editor / minimal window", PairwiseRatios(edMb, minMb));
    PrintRatio("peak memory editor / fair window", PairwiseRatios(edMb, fairMb));
    std::system(("rm -rf '" + dir + "' '" + runtime + "'").c_str());
    return 0;
}
