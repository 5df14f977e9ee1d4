/*
 * Runs the unit emulator as a child process and talks to it in text lines over two pipes, one to
 * its standard input and one from its standard output. The constructor reads the child's first
 * line to learn the terminal path, so the exchange of commands starts only after that. Command
 * sends one line and gathers the answer up to END; the query methods pick prefixed lines out of
 * that answer and turn their hex into bytes. ReadLine keeps surplus input in buffered_ between
 * calls, so commands must run one after another. UnitOnPort ties the lifetime of such a child to
 * the link's open port.
 */
#include "UnitSimProcess.h"

#include "UnitSim.h"

#include "Sonlink.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace unitsim {

UnitSimProcess::UnitSimProcess(const std::string& program, std::vector<std::string> options)
{
    // A unit that has ended must not take the test down with a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child; a child holding the write end
    // of its own input would never see that input end. The copies made by adddup2 below stay open
    // across exec.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("unitsim: pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    std::vector<std::string> args{program};
    args.insert(args.end(), options.begin(), options.end());
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The child has its own copies. If the parent kept out[1] open, reading would not report end
    // of file when the child ends.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("unitsim: cannot start " + program);
    }
    const std::string first = ReadLine(5000);
    if (first.rfind("PTY ", 0) != 0)
        throw std::runtime_error("unitsim: no terminal reported");
    // "PTY /dev/pts/5" gives "/dev/pts/5".
    slave_ = first.substr(4);
}

UnitSimProcess::~UnitSimProcess()
{
    // Either the quit line or the closed pipe ends the child's main loop.
    if (toChild_ >= 0) {
        const char quit[] = "quit\n";
        ssize_t w = write(toChild_, quit, sizeof quit - 1);
        (void)w;
        close(toChild_);
    }
    if (pid_ > 0) {
        int status = 0;
        // Up to 200 checks 5 ms apart give the child about a second to leave; after that it is
        // killed and then reaped, so no zombie stays behind.
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    if (fromChild_ >= 0)
        close(fromChild_);
}

void UnitSimProcess::UseAsPort(int n) const
{
    setenv(("COM" + std::to_string(n)).c_str(), slave_.c_str(), 1);
}

std::string UnitSimProcess::ReadLine(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // One read may bring several lines, so what is already buffered is used up before waiting
        // for more.
        const size_t nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            throw std::runtime_error("unitsim: no answer");
        pollfd p{fromChild_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which decides whether
        // to give up.
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(fromChild_, buf, sizeof buf);
        if (n <= 0)
            throw std::runtime_error("unitsim: ended");
        buffered_.append(buf, static_cast<size_t>(n));
    }
}

std::vector<std::string> UnitSimProcess::Command(const std::string& line)
{
    const std::string l = line + "\n";
    size_t done = 0;
    while (done < l.size()) {
        const ssize_t w = write(toChild_, l.data() + done, l.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            throw std::runtime_error("unitsim: control channel closed");
        done += static_cast<size_t>(w);
    }
    std::vector<std::string> out;
    for (;;) {
        std::string r = ReadLine(5000);
        // The 5 seconds apply to each line, not to the whole answer.
        if (r == "END")
            return out;
        out.push_back(std::move(r));
    }
}

void UnitSimProcess::Set(const std::string& key, int value)
{
    Command("set " + key + " " + std::to_string(value));
}

namespace {
std::vector<uint8_t> AfterPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            return FromHex(l.substr(prefix.size()));
    return {};
}

std::vector<std::vector<uint8_t>> AllAfterPrefix(const std::vector<std::string>& lines,
                                                 const std::string& prefix)
{
    std::vector<std::vector<uint8_t>> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(FromHex(l.substr(prefix.size())));
    return out;
}
}  // namespace

std::vector<uint8_t> UnitSimProcess::Received()
{
    return AfterPrefix(Command("rx"), "RX ");
}

std::vector<uint8_t> UnitSimProcess::Sent()
{
    return AfterPrefix(Command("tx"), "TX ");
}

std::vector<std::vector<uint8_t>> UnitSimProcess::Frames()
{
    return AllAfterPrefix(Command("frames"), "FRAME ");
}

std::vector<std::vector<uint8_t>> UnitSimProcess::Messages()
{
    return AllAfterPrefix(Command("messages"), "MSG ");
}

std::optional<std::vector<uint8_t>> UnitSimProcess::Param(int id)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", id);
    const auto lines = Command(std::string("param ") + hex);
    // An answer without VALUE becomes nullopt, which keeps it apart from a value that was found.
    // Id 26 is asked for as "001A".
    if (lines.empty() || lines[0].rfind("VALUE ", 0) != 0)
        return std::nullopt;
    return FromHex(lines[0].substr(6));
}

std::map<std::string, std::string> UnitSimProcess::State()
{
    std::map<std::string, std::string> m;
    for (const std::string& l : Command("state")) {
        // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c".
        const size_t eq = l.find('=');
        if (eq != std::string::npos)
            m[l.substr(0, eq)] = l.substr(eq + 1);
    }
    return m;
}

bool UnitSimProcess::WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Tested before the deadline, so pred runs at least once even with a timeout of 0.
        if (pred())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

UnitOnPort::UnitOnPort(std::vector<std::string> options, int port, const std::string& program)
    : unit_(program, std::move(options))
{
    // The name must be in the environment before the port is opened. A failed open does not throw;
    // it shows in opened().
    unit_.UseAsPort(port);
    CreateTTYInfo();
    rs232_port = port;
    opened_ = OpenConnection() != 0;
}

UnitOnPort::~UnitOnPort()
{
    // Runs before unit_ is destroyed, so the port closes while the child is still there.
    CloseConnection();
}

}  // namespace unitsim
