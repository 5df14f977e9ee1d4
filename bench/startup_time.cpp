// Start-up of the editor against a minimal Qt Widgets window of the same
// size, in one run: from exec until the main window is mapped on the X
// display, and the peak memory of the process at that moment. Needs an X
// display of its own (run it under xvfb-run): any large window mapped there
// is taken as the started program's.
//
//   startup_time [rounds]          (the editor is the one built beside it)
//   startup_time --minimal W H     (the baseline window; used by the bench)
#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double ms = 0;
    double peakMb = 0;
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

// Starts argv, waits until a window of at least minW x minH is mapped, and
// ends the process again.
// The connection stays open for the whole run: a server left without clients
// resets itself and refuses connections for a moment.
bool Measure(xcb_connection_t* c, const std::vector<std::string>& args, int minW, int minH, Sample* out)
{
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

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
    bool mapped = false;
    const auto deadline = start + std::chrono::seconds(60);
    while (!mapped && Clock::now() < deadline) {
        xcb_generic_event_t* ev = xcb_poll_for_event(c);
        if (!ev) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                break;  // ended before its window came up
            usleep(200);
            continue;
        }
        if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(ev);
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(c, xcb_get_geometry(c, map->window), nullptr);
            if (g && g->width >= minW && g->height >= minH) {
                out->ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                out->peakMb = PeakMemoryMb(pid);
                out->width = g->width;
                out->height = g->height;
                mapped = true;
            }
            std::free(g);
        }
        std::free(ev);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return mapped;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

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
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    // The editor starts as a new user's would, in folders of its own.
    char work[] = "/tmp/sonvara-startup-XXXXXX";
    if (!mkdtemp(work))
        return 1;
    const std::string dir = work;
    setenv("SONVARA_CONFIG_HOME", (dir + "/config").c_str(), 1);
    setenv("SONVARA_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    setenv("SONVARA_CONTROL_REGISTRY", (dir + "/controls.reg").c_str(), 1);
    const std::string xdg = dir + "/xdg";
    mkdir(xdg.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", xdg.c_str(), 1);

    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    const std::vector<std::string> editor = {SONVARA_EDITOR_PATH};
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_time: no X display (run it under xvfb-run)\n");
        return 1;
    }

    // A first start registers the controls and warms the caches; not counted.
    Sample first;
    if (!Measure(c, editor, 600, 400, &first)) {
        std::fprintf(stderr, "startup_time: the editor's window never came up\n");
        return 1;
    }
    const std::vector<std::string> minimal = {self, "--minimal", std::to_string(first.width),
                                              std::to_string(first.height)};
    std::vector<double> edMs, edMb, minMs, minMb;
    for (int i = 0; i < rounds; ++i) {
        Sample e, m;
        if (!Measure(c, editor, first.width, first.height, &e) ||
            !Measure(c, minimal, first.width, first.height, &m)) {
            std::fprintf(stderr, "startup_time: a window never came up\n");
            return 1;
        }
        edMs.push_back(e.ms);
        edMb.push_back(e.peakMb);
        minMs.push_back(m.ms);
        minMb.push_back(m.peakMb);
    }
    std::printf("window %d x %d, %d rounds, medians\n", first.width, first.height, rounds);
    std::printf("start-up to mapped: editor %.0f ms, minimal window %.0f ms\n", Median(edMs), Median(minMs));
    std::printf("peak memory then:   editor %.1f MB, minimal window %.1f MB\n", Median(edMb), Median(minMb));
    std::printf("RATIO start-up editor / minimal window = %.2f\n", Median(edMs) / Median(minMs));
    std::printf("RATIO peak memory editor / minimal window = %.2f\n", Median(edMb) / Median(minMb));
    xcb_disconnect(c);
    std::system(("rm -rf '" + dir + "'").c_str());
    return 0;
}
