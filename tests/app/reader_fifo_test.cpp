// Every reader of the PC's files against a path that is no regular file (a
// named pipe nobody writes into, a folder): the reader's own "can't open"
// message comes at once with the system's reason, and nothing changes. A
// pipe opened the ordinary way would wait for a writer and freeze the window.
#include "lock_harness.h"

#include "CDlgCRS.h"
#include "CDlgIRDA.h"
#include "ConfigFile.h"
#include "DlgEffect.h"
#include "FileDialogs.h"
#include "MemoryFileFlows.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

namespace {

using locktest::DialogScript;
using locktest::Log;
using locktest::PortEnv;
using locktest::RunningApp;

// Should a reader block on the pipe after all, this opens the pipe's writing
// end once the grace time is over, so the reader sees an empty file and the
// test ends with a failure instead of hanging.
class PipeRescue {
public:
    explicit PipeRescue(const QByteArray& path)
        : m_thread([this, path] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
              while (!m_stop) {
                  if (std::chrono::steady_clock::now() >= deadline) {
                      const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) {
                          m_rescued = true;
                          ::close(fd);
                          return;
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    { }
    ~PipeRescue()
    {
        m_stop = true;
        m_thread.join();
    }
    bool Rescued() const { return m_rescued; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_rescued{false};
    std::thread m_thread;
};

// A reader: the window it belongs to, when it has one (made before the data
// is looked at, since a window may set up what it shows), and its open step.
struct ReaderCase {
    const char* name;
    const char* suffix;
    const char* text;  // the reader's own "can't open" text
    std::function<std::shared_ptr<QWidget>(RunningApp&)> window;
    std::function<void(RunningApp&, QWidget*)> open;
};

template <typename W>
std::function<std::shared_ptr<QWidget>(RunningApp&)> Window(const char* title = nullptr)
{
    return [title](RunningApp& app) -> std::shared_ptr<QWidget> {
        if constexpr (std::is_constructible_v<W, QString, QWidget*>)
            return std::make_shared<W>(QString::fromLatin1(title), app.view());
        else {
            (void)title;  // only the titled windows take it
            return std::make_shared<W>(app.view());
        }
    };
}

std::shared_ptr<QWidget> NoWindow(RunningApp&)
{
    return {};
}

const ReaderCase kReaders[] = {
    {"Document", "dm", "Failed to open document.", NoWindow,
     [](RunningApp& app, QWidget*) { app.doc()->FileOpen(); }},
    {"MemoryFile", "amf", "Can't open file.", NoWindow,
     [](RunningApp& app, QWidget*) { ReadMemoryFile(app.view(), app.data(), {}); }},
    {"PresetSlotFile", "epf", "Can't open file.", NoWindow,
     [](RunningApp& app, QWidget*) { ReadPresetSlotFile(app.view(), app.data(), {}); }},
    {"PresetRecordFile", "epf", "Can't open file.", Window<DlgEffect>(),
     [](RunningApp&, QWidget* w) { static_cast<DlgEffect*>(w)->OnFileOpen(); }},
    {"ConfigFile", "cgf", "Can't open file.", NoWindow,
     [](RunningApp& app, QWidget*) { OpenConfigFile(app.view(), app.data(), {}); }},
    {"IrCodeFile", "icd", "Can't open file.", Window<CDlgIRDA>("IRDA"),
     [](RunningApp&, QWidget* w) { static_cast<CDlgIRDA*>(w)->OnLoadFile(); }},
    {"SerialCodeFile", "scd", "Can't open file.", Window<CDlgCRS>("RS232"),
     [](RunningApp&, QWidget* w) { static_cast<CDlgCRS*>(w)->OnLoadFile(); }},
};

enum class Kind {
    Pipe,
    Folder
};

struct Case {
    const ReaderCase* reader;
    Kind kind;
};

class ReaderNotARegularFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        m_run = std::make_unique<RunningApp>([](ShellParts&) {});
        ASSERT_TRUE(m_run->started);
        plat::SetFileDialogHook([this](const plat::FileDialogCall&) { return m_path; });
    }
    void TearDown() override
    {
        plat::SetFileDialogHook({});
        m_run.reset();
    }

    PortEnv m_env;
    DialogScript m_script;
    std::unique_ptr<RunningApp> m_run;
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_P(ReaderNotARegularFile, SaysItCannotOpenAtOnceAndChangesNothing)
{
    const Case c = GetParam();
    m_path = m_dir.filePath(QStringLiteral("chosen.") + QString::fromLatin1(c.reader->suffix));
    const QByteArray native = QFile::encodeName(m_path);
    if (c.kind == Kind::Pipe)
        ASSERT_EQ(::mkfifo(native.constData(), 0600), 0) << std::strerror(errno);
    else
        ASSERT_TRUE(QDir().mkdir(m_path));
    const std::shared_ptr<QWidget> window = c.reader->window(*m_run);
    const QString title = m_run->doc()->GetTitle();
    const CVxDATA before = m_run->data();
    Log().Clear();
    {
        PipeRescue rescue(native);
        c.reader->open(*m_run, window.get());
        EXPECT_FALSE(rescue.Rescued()) << "the reader waited for a writer on the pipe";
    }

    ASSERT_FALSE(Log().boxes.empty());
    const QString text = Log().boxes.back().text;
    EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.reader->text))) << text.toStdString();
    EXPECT_TRUE(text.contains(m_path)) << text.toStdString();
    // The program's own reason in the build's language; the system's as the
    // system gives it.
    const QString own = kCurrentProfile.builtinLang == 0 ? QString::fromUtf8("不是普通文件.")
                                                         : QStringLiteral("Not a regular file.");
    const QString reason = c.kind == Kind::Pipe ? own : QString::fromLocal8Bit(std::strerror(EISDIR));
    EXPECT_TRUE(text.endsWith(reason)) << "the system's reason follows: " << text.toStdString();
    EXPECT_EQ(std::memcmp(static_cast<const void*>(&m_run->data()), static_cast<const void*>(&before),
                          sizeof(CVxDATA)),
              0)
        << "nothing was taken";
    EXPECT_EQ(m_run->doc()->GetTitle(), title);
}

std::vector<Case> AllCases()
{
    std::vector<Case> all;
    for (const ReaderCase& r : kReaders)
        for (Kind k : {Kind::Pipe, Kind::Folder})
            all.push_back({&r, k});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderNotARegularFile, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.reader->name) +
                                    (i.param.kind == Kind::Pipe ? "Pipe" : "Folder");
                         });

}  // namespace
