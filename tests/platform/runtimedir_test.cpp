// The runtime folder the program uses when the session names none: private
// to the user, reused between runs, never someone else's folder or a link,
// and Qt then finds it without a word.
#include "RuntimeDir.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises plat::EnsureRuntimeDir through the environment it reads: XDG_RUNTIME_DIR is unset and
// TMPDIR points into a temporary folder. The fixture saves both variables, works out the expected
// folder name from the effective user id, and restores the variables afterwards. Tests put
// something at that name or leave it free, call the function, then compare its result with the
// variable and with the folder's type and permissions. This list collects Qt's messages; it sits
// outside the test because the handler is a plain function pointer and its lambda cannot capture.
QStringList g_messages;

class RuntimeDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* xdg = std::getenv("XDG_RUNTIME_DIR");
        savedXdg = xdg ? xdg : "";
        // Kept apart from the text so that TearDown can tell an unset variable from one set to an
        // empty string.
        hadXdg = xdg != nullptr;
        const char* tmp = std::getenv("TMPDIR");
        savedTmp = tmp ? tmp : "";
        hadTmp = tmp != nullptr;
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TMPDIR", base.path().toLocal8Bit().constData(), 1);
        // For user id 1000 the name ends in "/sonvara-runtime-1000".
        expected = base.path().toStdString() + "/sonvara-runtime-" + std::to_string(geteuid());
    }
    void TearDown() override
    {
        if (hadXdg)
            setenv("XDG_RUNTIME_DIR", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    static mode_t Mode(const std::string& p)
    {
        struct stat st { };
        // lstat does not follow links, so a link to a folder fails the S_ISDIR checks made on this
        // mode.
        EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
        return st.st_mode;
    }
    static std::string Env()
    {
        const char* v = std::getenv("XDG_RUNTIME_DIR");
        return v ? v : "";
    }

    QTemporaryDir base;
    std::string expected;
    std::string savedXdg, savedTmp;
    bool hadXdg = false, hadTmp = false;
};

TEST_F(RuntimeDirTest, UnsetVariableGetsAPrivateFolderThatQtTakesSilently)
{
    const std::string dir = plat::EnsureRuntimeDir();
    EXPECT_EQ(dir, expected);
    EXPECT_EQ(Env(), expected);
    EXPECT_TRUE(S_ISDIR(Mode(dir)));
    // The mask removes the file type bits and leaves the permissions: 0700 is access for the owner
    // alone.
    EXPECT_EQ(Mode(dir) & 0777, 0700u);

    g_messages.clear();
    const QtMessageHandler old = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { g_messages << m; });
    // Qt warns about a runtime folder with the wrong owner or permissions, so an empty message
    // list means it accepted this one.
    const QString qtDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(old);
    EXPECT_EQ(qtDir.toStdString(), expected);
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(QLatin1Char('\n')).toStdString();

    // The next run takes the same folder.
    unsetenv("XDG_RUNTIME_DIR");
    // Without the unsetenv above, the value set by the first call would simply be returned and
    // reuse of the existing folder would go untested.
    EXPECT_EQ(plat::EnsureRuntimeDir(), expected);
}

TEST_F(RuntimeDirTest, SetVariableIsLeftAlone)
{
    setenv("XDG_RUNTIME_DIR", "/somewhere/else", 1);
    EXPECT_EQ(plat::EnsureRuntimeDir(), "/somewhere/else");
    EXPECT_EQ(Env(), "/somewhere/else");
    struct stat st { };
    EXPECT_NE(lstat(expected.c_str(), &st), 0);  // nothing made
}

TEST_F(RuntimeDirTest, OwnFolderOpenToOthersIsNarrowed)
{
    ASSERT_EQ(mkdir(expected.c_str(), 0777), 0);
    // The umask may cut the mode given to mkdir; chmod sets exactly 0755.
    ASSERT_EQ(chmod(expected.c_str(), 0755), 0);
    EXPECT_EQ(plat::EnsureRuntimeDir(), expected);
    EXPECT_EQ(Mode(expected) & 0777, 0700u);
}

TEST_F(RuntimeDirTest, ForeignThingsAtTheNameAreNotUsed)
{
    struct Case {
        const char* what;
        bool needsRoot;  // to hand a folder to another user
        void (*make)(const std::string& path, const std::string& base);
    };
    const Case cases[] = {
        {"a link to a folder", false,
         [](const std::string& p, const std::string& b) {
             // The target is a private folder of the same user, so being reached through a link is
             // the one reason to reject it.
             const std::string target = b + "/elsewhere";
             ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
             ASSERT_EQ(symlink(target.c_str(), p.c_str()), 0);
         }},
        {"a plain file", false,
         [](const std::string& p, const std::string&) {
             FILE* f = std::fopen(p.c_str(), "w");
             ASSERT_NE(f, nullptr);
             std::fclose(f);
         }},
        {"another user's folder", true,
         [](const std::string& p, const std::string&) {
             ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
             ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Giving a folder to another user takes root, so other users skip this case.
        if (c.needsRoot && geteuid() != 0)
            continue;
        // A new base per case keeps one case's leftovers away from the next. The variable is unset
        // again too, because the previous pass set it.
        QTemporaryDir fresh;
        setenv("TMPDIR", fresh.path().toLocal8Bit().constData(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        const std::string b = fresh.path().toStdString();
        const std::string at = b + "/sonvara-runtime-" + std::to_string(geteuid());
        c.make(at, b);
        const std::string dir = plat::EnsureRuntimeDir();
        EXPECT_NE(dir, at);
        // rfind limited to position 0 is a prefix test: the substitute folder keeps the usual name
        // start but differs from the occupied name.
        EXPECT_EQ(dir.rfind(b + "/sonvara-runtime-", 0), 0u) << dir;
        EXPECT_EQ(Env(), dir);
        EXPECT_TRUE(S_ISDIR(Mode(dir)));
        EXPECT_EQ(Mode(dir) & 0777, 0700u);
    }
}

}  // namespace
