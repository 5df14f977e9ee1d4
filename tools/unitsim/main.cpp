// unitsim: plays the unit on a pseudo-terminal. Prints "PTY <slave path>",
// then answers the PC on the terminal and control commands on standard input
// (see UnitControl.h) until "quit" or the end of its input.
#include "UnitControl.h"
#include "UnitSim.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WriteAll(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
        } else if (w < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        } else if (w < 0 && errno == EAGAIN) {
            pollfd pf{fd, POLLOUT, 0};
            poll(&pf, 1, 100);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    unitsim::UnitEngine engine;
    for (int i = 1; i < argc;) {
        const int used = unitsim::ApplyOption(engine, argc, argv, i);
        if (used == 0) {
            std::fprintf(stderr, "unitsim: unknown option %s\n", argv[i]);
            return 2;
        }
        i += used;
    }

    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("unitsim: pseudo-terminal");
        return 1;
    }
    const char* slave = ptsname(master);
    if (!slave) {
        std::perror("unitsim: ptsname");
        return 1;
    }
    // Raw from the start, so nothing is echoed or translated before the PC
    // side sets its own line settings.
    termios tio{};
    if (tcgetattr(master, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(master, TCSANOW, &tio);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    std::printf("PTY %s\n", slave);
    std::fflush(stdout);

    std::string input;
    bool quit = false;
    int64_t hangupUntil = 0;
    while (!quit) {
        const int64_t now = NowMs();
        int timeout = -1;
        const int64_t due = engine.NextDue();
        if (due >= 0)
            timeout = static_cast<int>(due > now ? due - now : 0);
        const bool watchPort = now >= hangupUntil;
        if (!watchPort && (timeout < 0 || timeout > 10))
            timeout = 10;

        // A negative descriptor is skipped: a hung-up terminal would wake the
        // poll at once.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {watchPort ? master : -1, POLLIN, 0}};
        const int r = poll(fds, 2, timeout);
        if (r < 0 && errno != EINTR)
            break;

        if (fds[1].revents & POLLIN) {
            uint8_t buf[1024];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0)
                engine.Receive(buf, static_cast<size_t>(n), NowMs());
            else
                hangupUntil = NowMs() + 10;
        } else if (fds[1].revents & (POLLHUP | POLLERR)) {
            // No one has the terminal open: look again shortly.
            hangupUntil = NowMs() + 10;
        }

        for (const unitsim::Output& o : engine.TakeDue(NowMs()))
            WriteAll(master, o.bytes.data(), o.bytes.size());

        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buf[1024];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0)
                break;
            input.append(buf, static_cast<size_t>(n));
            size_t nl;
            while ((nl = input.find('\n')) != std::string::npos) {
                const std::string line = input.substr(0, nl);
                input.erase(0, nl + 1);
                for (const std::string& out : unitsim::HandleControl(engine, line, quit))
                    std::printf("%s\n", out.c_str());
                std::printf("END\n");
                std::fflush(stdout);
                if (quit)
                    break;
            }
        }
    }
    close(master);
    return 0;
}
