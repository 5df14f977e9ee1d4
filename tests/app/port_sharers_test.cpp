// Another program that has the unit's serial device open takes its replies:
// the connect flow's failure names it where the system can tell.
#include "ConnectFlow.h"
#include "ShellTestSupport.h"
#include "Sonlink.h"

#include <gtest/gtest.h>

#include <QString>

#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(PortSharers, AnotherProcessWithThePortOpenIsNamed)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    for (int n = 1; n <= 10; ++n)
        qputenv(QStringLiteral("COM%1").arg(n).toLatin1(), "/nonexistent/port");
    qputenv("COM7", QByteArray(slave.c_str()));

    // Nobody else has it open: nothing to say.
    EXPECT_TRUE(OtherPortOpeners(slave).empty());
    EXPECT_TRUE(PortSharersText(1).isEmpty());

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Reads the port without any lock, as a terminal program might.
        prctl(PR_SET_NAME, "portreader");
        const int fd = open(slave.c_str(), O_RDWR | O_NOCTTY);
        (void)!write(ready[1], fd >= 0 ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    const std::vector<PortOpener> others = OtherPortOpeners(slave);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].pid, pid);
    EXPECT_EQ(others[0].command, "portreader");
    EXPECT_EQ(
        PortSharersText(1),
        QStringLiteral("COM7 (%1) is also open in portreader (process %2): that program may take the unit's "
                       "replies. Close it and connect again.")
            .arg(QString::fromLocal8Bit(slave.c_str()))
            .arg(pid));
    EXPECT_TRUE(PortSharersText(0).contains(QStringLiteral("portreader")));

    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(OtherPortOpeners(slave).empty());
    for (int n = 1; n <= 10; ++n)
        qunsetenv(QStringLiteral("COM%1").arg(n).toLatin1());
    close(master);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
