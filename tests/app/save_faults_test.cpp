// Every file saver of the program with each file call of its save failed in
// turn (the temporary file's open, a write, its flush, its close, the
// rename, the folder's open and flush) by each error a failing disk gives:
// the user is told with the path and the system's reason, the old file is
// whole, no temporary file is left, and what the program shows agrees with
// the disk. A folder that cannot be flushed after the rename leaves the new
// file in place: that is told as a save the system could not confirm.
#include "system_harness.h"

#include "CDlgConfig.h"
#include "CodeTablePage.h"
#include "DlgEffect.h"
#include "FileCalls.h"
#include "MemoryFileFlows.h"
#include "ModelProfile.h"
#include "Profile.h"
#include "StringTable.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

using namespace systest;
using plat::filecalls::Call;

// Saves into the path the save dialog is answered with.
using Save = std::function<void(const QString& chosen)>;

QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// True when the text holds Chinese characters.
bool HasHan(const QString& s)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(s).hasMatch();
}

// The program on the emulated unit, connected: the memory files are read
// from it before they are written.
class SaveFaults : public SystemTest {
protected:
    void SetUp() override { Start(true); }
    void TearDown() override
    {
        plat::filecalls::SetFault({});
        SystemTest::TearDown();
    }
};

// What the document shows: its title, its path and the recent-file list.
struct DocScreen {
    QString title;
    QString path;
    QStringList recent;
    bool operator==(const DocScreen&) const = default;
};

class SaveFaultTable;

struct Saver {
    const char* name;
    const char* file;  // the name saved to, with its extension
    // The saver's own failure text, which comes first in its box.
    std::function<QString()> failureText;
    // Runs `table` with the saver's save, in the window the save is made from.
    std::function<void(SaveFaultTable&, const std::function<void(const Save&)>& table)> within;
};

void PrintTo(const Saver& saver, std::ostream* os)
{
    *os << saver.name;
}

struct FailedCall {
    const char* name;
    Call call;
    int nth;      // which of the save's calls of that kind fails (1: the first)
    bool before;  // before the rename: the save fails and changes nothing
};

const FailedCall kCalls[] = {
    {"open", Call::Open, 1, true},
    {"write", Call::Write, 1, true},
    {"fsync", Call::Fsync, 1, true},
    {"close", Call::Close, 1, true},
    {"rename", Call::Rename, 1, true},
    {"folder open", Call::SyncFolder, 1, false},
    {"folder fsync", Call::SyncFolder, 2, false},
};

const int kErrors[] = {EIO, ENOSPC, EDQUOT};

class SaveFaultTable : public SaveFaults, public ::testing::WithParamInterface<Saver> {
public:
    CVxDATA& Data() { return data(); }
    CVxMICDoc& Document() { return *m_run->doc(); }
    void AnswerNextDialog(DialogScript::Answer answer) { m_dialogs.answers.push_back(std::move(answer)); }
    // Runs `table` with the save button of code page `page` of the system
    // sheet, opened through the view.
    void OnCodePage(int page, const std::function<void(const Save&)>& table)
    {
        OpenSheet([&](CDlgSystem& s) {
            ASSERT_TRUE(s.SetActivePage(page));
            QWidget* shown = s.Page(page);
            table([&](const QString&) { Click(shown, CodeTablePage::IDC_SAVEFILE); });
        });
    }

protected:
    DocScreen Doc()
    {
        plat::RecentFileList mru;
        mru.Load();
        return {m_run->doc()->GetTitle(), m_run->doc()->GetPathName(), mru.Entries()};
    }

    // One save of `saver` into `folder` (holding `old` under the saver's
    // name) with `failed` failing with `error`.
    void Case(const Saver& saver, const Save& save, const QString& folder, const QByteArray& saved,
              const FailedCall& failed, int error)
    {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(saver.file);
        const QByteArray old = QByteArray("the previous ") + saver.file;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        int asked = 0;
        plat::filecalls::SetFault([&](Call call, const char* at) {
            if (call != failed.call || !QFile::decodeName(at).startsWith(folder))
                return 0;
            return ++asked == failed.nth ? error : 0;
        });
        const DocScreen docBefore = Doc();
        Log().Clear();
        m_files.paths.push_back(path);
        save(path);
        plat::filecalls::SetFault({});
        EXPECT_EQ(asked, failed.nth) << "the save made the call that was to fail";

        // Nothing but the file itself in the folder: no temporary copy.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QString::fromLatin1(saver.file)});
        // The overwrite question, then one box: the outcome.
        ASSERT_EQ(Boxes().size(), 2u);
        EXPECT_EQ(Boxes()[0].text, plat::OverwriteQuestion(path));
        const plat::MessageBoxCall& told = Boxes()[1];
        EXPECT_TRUE(told.text.contains(path)) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(Reason(error))) << told.text.toStdString();
        EXPECT_NE(told.text, LangStr(IDS_OK_RESULT));
        const bool isDoc = std::strcmp(saver.name, "document") == 0;
        if (failed.before) {
            EXPECT_EQ(Content(path), old) << "the old file is whole";
            EXPECT_TRUE(told.text.startsWith(saver.failureText())) << told.text.toStdString();
            if (isDoc) {
                EXPECT_EQ(Doc(), docBefore) << "a document that was not saved shows no new name";
            }
        } else {
            EXPECT_EQ(Content(path), saved) << "the new file is in place";
            EXPECT_FALSE(told.text.startsWith(saver.failureText())) << "not told as a failed save";
            EXPECT_EQ(told.style & plat::MbIconMask, plat::MbIconWarning);
            // In the build's language.
            EXPECT_EQ(HasHan(told.text.section(QLatin1Char('\n'), 0, 0)), kCurrentProfile.builtinLang == 0)
                << told.text.toStdString();
            if (isDoc) {
                const DocScreen now = Doc();
                EXPECT_EQ(now.title, QString::fromLatin1(saver.file));
                EXPECT_EQ(now.path, QFileInfo(path).absoluteFilePath());
                ASSERT_FALSE(now.recent.isEmpty());
                EXPECT_EQ(now.recent[0], QFileInfo(path).absoluteFilePath());
            }
        }
    }
};

TEST_P(SaveFaultTable, EveryCallFailedInTurn)
{
    const Saver& saver = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    saver.within(*this, [&](const Save& save) {
        // A save with nothing failing: what the new file holds.
        const QString clean = dir.filePath(QStringLiteral("clean"));
        ASSERT_TRUE(QDir().mkpath(clean));
        const QString cleanPath = clean + QLatin1Char('/') + QString::fromLatin1(saver.file);
        Log().Clear();
        m_files.paths.push_back(cleanPath);
        save(cleanPath);
        const QByteArray saved = Content(cleanPath);
        ASSERT_TRUE(QFile::exists(cleanPath));
        EXPECT_EQ(QDir(clean).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QString::fromLatin1(saver.file)});

        int n = 0;
        for (const FailedCall& failed : kCalls) {
            for (int error : kErrors) {
                SCOPED_TRACE(std::string(failed.name) + " fails with " + std::strerror(error));
                const QString folder = dir.filePath(QStringLiteral("case%1").arg(n++));
                ASSERT_TRUE(QDir().mkpath(folder));
                Case(saver, save, folder, saved, failed, error);
            }
        }
    });
}

// The save of each saver as the user makes it.
const Saver kSavers[] = {
    {"document", "song.dm", [] { return QStringLiteral("Failed to save document."); },
     [](SaveFaultTable& t, const std::function<void(const Save&)>& table) {
         table([&](const QString&) { t.Document().FileSaveAs(); });
     }},
    {"all memories", "all.amf", [] { return LangStr(IDS_CANT_OPEN); },
     [](SaveFaultTable& t, const std::function<void(const Save&)>& table) {
         // The question "one memory or all?" is cancelled: all of them.
         table([&](const QString&) { WriteMemoryFile(nullptr, t.Data()); });
     }},
    {"one memory", "one.mf", [] { return LangStr(IDS_CANT_OPEN); },
     [](SaveFaultTable& t, const std::function<void(const Save&)>& table) {
         table([&](const QString&) {
             t.AnswerNextDialog([](QDialog&) { return static_cast<int>(plat::DlgOk); });
             WriteMemoryFile(nullptr, t.Data());
         });
     }},
    {"preset slots", "slots.epf", [] { return LangStr(IDS_CANT_OPEN); },
     [](SaveFaultTable& t, const std::function<void(const Save&)>& table) {
         table([&](const QString&) { WritePresetSlotFile(nullptr, t.Data()); });
     }},
    {"preset editor", "presets.epf", [] { return LangStr(IDS_CANT_OPEN); },
     [](SaveFaultTable&, const std::function<void(const Save&)>& table) {
         DlgEffect editor;
         editor.show();
         auto* button = editor.findChild<QPushButton*>(QString::number(IDC_EP_FILE_SAVE));
         ASSERT_NE(button, nullptr);
         table([&](const QString&) { button->click(); });
     }},
    {"device settings", "device.cgf", [] { return LangStr(IDS_CANT_OPEN); },
     [](SaveFaultTable& t, const std::function<void(const Save&)>& table) {
         CDlgConfig dlg(&t.Data(), nullptr);
         auto* button = qobject_cast<QPushButton*>(dlg.Control(IDC_CFG_SAVE_FILE));
         ASSERT_NE(button, nullptr);
         table([&](const QString&) { button->click(); });
     }},
    {"infrared codes", "remote.icd", [] { return LangStr(IDS_CANT_OPEN); },
     [](SaveFaultTable& t, const std::function<void(const Save&)>& table) { t.OnCodePage(0, table); }},
    {"serial codes", "serial.scd", [] { return LangStr(IDS_CANT_OPEN); },
     [](SaveFaultTable& t, const std::function<void(const Save&)>& table) { t.OnCodePage(1, table); }},
};

INSTANTIATE_TEST_SUITE_P(Savers, SaveFaultTable, ::testing::ValuesIn(kSavers),
                         [](const ::testing::TestParamInfo<Saver>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

}  // namespace
