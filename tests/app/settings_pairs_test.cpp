// Paired settings (port number and name, logo lines, input-line row and
// line) go into the settings file in one replacement: a writer killed just
// before or just after replacing the file leaves the pair whole, old or new.
// This program stands in for the C library's rename (every replacement of a
// file ends with one) so that a child process can be killed exactly there.
#include "PortSetting.h"
#include "Profile.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class KillAt {
    Nowhere,
    BeforeRename,
    AfterRename
};
KillAt g_killAt = KillAt::Nowhere;
int g_killAtCount = 0;  // the replacement of the settings file to kill at (1 = the first)
int g_renames = 0;

bool IsSettingsFile(const char* path)
{
    const QByteArray p(path);
    return p.endsWith("/Veltro.ini") || p.endsWith("/Orvane.ini");
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const bool counted = g_killAt != KillAt::Nowhere && IsSettingsFile(to);
    const int n = counted ? ++g_renames : 0;
    if (counted && g_killAt == KillAt::BeforeRename && n == g_killAtCount)
        ::raise(SIGKILL);
    const int r = real(from, to);
    if (counted && g_killAt == KillAt::AfterRename && n == g_killAtCount)
        ::raise(SIGKILL);
    return r;
}

namespace {

struct Pair {
    const char* name;
    QString section, first, second;
    QString oldFirst, oldSecond, newFirst, newSecond;
    std::function<void()> write;  // writes the new pair as the program does
};

std::vector<Pair> Pairs()
{
    const QString s = QStringLiteral("Settings");
    const QString logo = QStringLiteral("LOGO");
    return {
        {"port", s, "RS232Port", "RS232PortString", "3", "COM3", "5", "COM5", [] { SavePort(5); }},
        {"logo", logo, "str1", "str2", "old line one", "old line two", "new line one", "new line two",
         [logo] {
             plat::Profile::WriteValues(logo, {{QStringLiteral("str1"), QStringLiteral("new line one")},
                                               {QStringLiteral("str2"), QStringLiteral("new line two")}});
         }},
        {"input line", s, "MusicLine", "MusicLineData", "0", "1", "2", "3",
         [s] {
             plat::Profile::WriteValues(s, {{QStringLiteral("MusicLine"), QStringLiteral("2")},
                                            {QStringLiteral("MusicLineData"), QStringLiteral("3")}});
         }},
    };
}

TEST(SettingsPairs, AKillAtTheReplacementLeavesThePairWhole)
{
    for (const Pair& p : Pairs()) {
        for (const KillAt at : {KillAt::BeforeRename, KillAt::AfterRename}) {
            for (int count : {1, 2}) {
                SCOPED_TRACE(std::string(p.name) + (at == KillAt::BeforeRename ? " before" : " after") +
                             " replacement " + std::to_string(count));
                TempSettings settings;
                plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Veltro"));
                ASSERT_TRUE(
                    plat::Profile::WriteValues(p.section, {{p.first, p.oldFirst}, {p.second, p.oldSecond}}));

                const pid_t pid = fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) {
                    g_renames = 0;
                    g_killAtCount = count;
                    g_killAt = at;
                    p.write();
                    _exit(0);
                }
                int status = 0;
                ASSERT_EQ(waitpid(pid, &status, 0), pid);
                const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                // The first replacement is the only one: a kill before it
                // keeps the old pair, a kill after it (or none) the new one.
                if (count == 1)
                    EXPECT_TRUE(killed);
                else
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                const QString first = plat::Profile::GetString(p.section, p.first);
                const QString second = plat::Profile::GetString(p.section, p.second);
                const bool keptOld = first == p.oldFirst && second == p.oldSecond;
                const bool tookNew = first == p.newFirst && second == p.newSecond;
                EXPECT_TRUE(keptOld || tookNew) << first.toStdString() << " / " << second.toStdString();
                EXPECT_EQ(tookNew, !(count == 1 && at == KillAt::BeforeRename));
            }
        }
    }
}

}  // namespace
