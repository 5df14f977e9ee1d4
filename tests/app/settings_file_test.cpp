// The settings file against what the program cannot read and against file
// calls that fail. A file with any mix of lines the program cannot read is
// kept aside as it was and written anew with what could be read, and later
// writes go through. Each file call of a settings write failed in turn
// leaves the old file whole and no scratch file behind, tells the user why,
// and what the program then shows is what the disk holds, now and after a
// new start.
#include "FileBytes.h"
#include "FileCalls.h"
#include "MessageBox.h"
#include "ModelProfile.h"
#include "Profile.h"
#include "SettingsReport.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Call = plat::filecalls::Call;
using Values = QMap<QString, QString>;
const QString kS = QStringLiteral("Settings");

// What a settings reader of its own finds in the file.
Values OnDisk(const QString& path)
{
    // QSettings parses the file independently of plat::Profile, so a mistake in the program's own
    // reader cannot hide one in its writer. allKeys gives names as section/key, the form every
    // Values map here uses.
    QSettings s(path, QSettings::IniFormat);
    Values v;
    for (const QString& k : s.allKeys())
        v.insert(k, s.value(k).toString());
    return v;
}

// The names of the plain files beside `path`, the settings file itself included. Hidden and system
// files are asked for too, so that a scratch file with a leading dot is not missed; sorting lets
// the result be compared with a fixed list.
QStringList Folder(const QString& path)
{
    QStringList names =
        QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

void UseTestFile()
{
    plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Veltro"));
}

// The settings read again from the disk, as a new run reads them.
void Restart()
{
    // Turning to another settings name and reading one value from it makes the program leave the
    // test file; coming back then makes it load that file again. The value read is of no interest.
    plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Elsewhere"));
    plat::Profile::GetString(kS, QStringLiteral("RS232Port"));
    UseTestFile();
}

// The program shows every value of `values` as given.
void ExpectShown(const Values& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        EXPECT_EQ(
            plat::Profile::GetString(it.key().left(slash), it.key().mid(slash + 1), QStringLiteral("<none>")),
            it.value())
            << it.key().toStdString();
    }
}

// The text the program is expected to give for an errno value. It comes from strerror at run time,
// since the wording differs between systems.
QString SystemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The boxes a report showed.
struct Told {
    std::vector<plat::MessageBoxCall> boxes;
    SettingsBox Box()
    {
        // The returned function records the box and shows nothing. It holds `this`, so the Told
        // must outlive every use of it.
        return [this](const QString& text, const QString& caption, unsigned style) {
            plat::MessageBoxCall box;
            box.text = text;
            box.caption = caption;
            box.style = style;
            boxes.push_back(box);
        };
    }
};

// A settings file with lines the program reads and lines it cannot. `aside`:
// the file cannot be kept as it stands and is kept as <file>.unreadable.
// `readable`: every value it holds that the program reads (and shows).
struct BadFile {
    const char* name;
    // Raw bytes, not a QString: some cases hold NUL bytes or bytes that are not valid text, and
    // the copy kept aside is compared byte for byte.
    QByteArray text;
    bool aside;
    Values readable;
};

// Builds a Values map from section/key names. A name listed twice would keep only its last value.
Values V(std::initializer_list<std::pair<const char*, QString>> list)
{
    Values v;
    for (const auto& [k, value] : list)
        v.insert(QString::fromUtf8(k), value);
    return v;
}

// Each case gives a whole file and what must survive of it. Of a key given twice the last value
// counts, and a section that appears twice is merged, which alone is no reason to keep the file
// aside. A key outside a named section is lost, while a header without its ] still opens its
// section.
std::vector<BadFile> BadFiles()
{
    const QString two = QStringLiteral("2");
    // The same length is used for a line without = and for a value: the first cannot be read, the
    // second can, so length alone must not make a line unreadable.
    const QByteArray junk(100000, 'j');
    const QString longValue(100000, QLatin1Char('v'));
    // Texts with a NUL byte are given with their length, as a plain literal would end at the first
    // NUL. In the last case Stray=1 stands before any section and is dropped, MusicLine=1 gives
    // way to the later 2, [LOGO still takes str1, and the second [Settings] adds MusicLineData=3,
    // so three values remain.
    return {
        {"the file that made every write fail",
         "[Settings]\nMusicLine=2\nMusicLineData=3\nkey without equals\n=value\n", true,
         V({{"Settings/MusicLine", two}, {"Settings/MusicLineData", "3"}})},
        {"a line without =", "[Settings]\nMusicLine=2\nkey without equals\nRS232Port=4\n", true,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"= with no key", "[Settings]\nMusicLine=2\n=value\n", true, V({{"Settings/MusicLine", two}})},
        {"a key given twice", "[Settings]\nMusicLine=1\nMusicLine=2\n", true,
         V({{"Settings/MusicLine", two}})},
        {"a key given twice in a repeated section",
         "[Settings]\nMusicLine=1\n[LOGO]\nstr1=abc\n[Settings]\nMusicLine=2\nMusicLineData=3\n", true,
         V({{"Settings/MusicLine", two}, {"Settings/MusicLineData", "3"}, {"LOGO/str1", "abc"}})},
        {"a repeated section alone",
         "[Settings]\nMusicLine=1\n[LOGO]\nstr1=abc\n[Settings]\nMusicLineData=3\n", false,
         V({{"Settings/MusicLine", "1"}, {"Settings/MusicLineData", "3"}, {"LOGO/str1", "abc"}})},
        {"keys before any section", "Stray=1\n[Settings]\nMusicLine=2\n", true,
         V({{"Settings/MusicLine", two}})},
        {"a section named as no section", "[General]\nStray=1\n[Settings]\nMusicLine=2\n", true,
         V({{"Settings/MusicLine", two}})},
        {"a section without a name", "[]\nStray=1\n[Settings]\nMusicLine=2\n", true,
         V({{"Settings/MusicLine", two}})},
        {"NUL bytes on a line", QByteArray("[Settings]\nMusicLine=2\n\0\0\0\nRS232Port=4\n", 38), true,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"a NUL byte in a value", QByteArray("[Settings]\nMusicLine=2\nLogo=a\0b\n", 32), true,
         V({{"Settings/MusicLine", two}, {"Settings/Logo", QString::fromLatin1("a\0b", 3)}})},
        {"binary bytes", "[Settings]\nMusicLine=2\n\xff\xfe\x80\x01\x02\nRS232Port=4\n", true,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"a 100 kB line", "[Settings]\nMusicLine=2\n" + junk + "\nRS232Port=4\n", true,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"a 100 kB value alone", "[LOGO]\nstr1=" + longValue.toLatin1() + "\n", false,
         V({{"LOGO/str1", longValue}})},
        {"CR/LF line ends with a bad line",
         "[Settings]\r\nMusicLine=2\r\nkey without equals\r\nRS232Port=4\r\n", true,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"CR line ends with a bad line", "[Settings]\rMusicLine=2\r=value\rRS232Port=4\r", true,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"CR/LF line ends alone", "[Settings]\r\nMusicLine=2\r\nRS232Port=4\r\n", false,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"CR line ends alone", "[Settings]\rMusicLine=2\rRS232Port=4\r", false,
         V({{"Settings/MusicLine", two}, {"Settings/RS232Port", "4"}})},
        {"comments alone", "; mine\n[Settings]\n; also mine\nMusicLine=2\n", false,
         V({{"Settings/MusicLine", two}})},
        {"a byte-order mark", "\xEF\xBB\xBF[Settings]\nMusicLine=2\n", true,
         V({{"Settings/MusicLine", two}})},
        {"a section header without ]", "[Settings]\nMusicLine=2\n[LOGO\nstr1=abc\n", true,
         V({{"Settings/MusicLine", two}, {"LOGO/str1", "abc"}})},
        {"a comment the reader does not know", "[Settings]\n# mine\nMusicLine=2\n", true,
         V({{"Settings/MusicLine", two}})},
        {"all of them at once",
         "\xEF\xBB\xBFStray=1\r\n[Settings]\r\nMusicLine=1\r\nkey without equals\r\n=value\r\n" +
             QByteArray("\0\x01\xff\r\n", 5) + junk +
             "\r\nMusicLine=2\r\n[LOGO\r\nstr1=abc\r\n[Settings]\rMusicLineData=3\r",
         true, V({{"Settings/MusicLine", two}, {"Settings/MusicLineData", "3"}, {"LOGO/str1", "abc"}})},
    };
}

// A settings write as the program makes one, and the values it adds.
struct Writer {
    const char* name;
    std::function<plat::ProfileResult()> write;
    // The expected values are laid over those already in the file, so slots written empty must be
    // listed as well.
    std::function<Values()> added;
};

// `document` is captured by value, so the functions stay usable after this call returns. It is
// only a path to put in the list; no such file is made here.
std::vector<Writer> Writers(const QString& document)
{
    return {
        {"a value through the settings",
         [] {
             // None of the bad files holds this key, so finding it afterwards proves that the
             // write itself reached the disk.
             return plat::Profile::WriteString(kS, QStringLiteral("RS232PortString"), QStringLiteral("COM9"));
         },
         [] {
             return V({{"Settings/RS232PortString", "COM9"}});
         }},
        {"the recent-file list",
         [document] {
             // The list is loaded before the addition, as it is kept in the same settings file.
             // With room for four and one document added, File1 holds the path and File2 to File4
             // are written as empty values.
             plat::RecentFileList mru(4);
             mru.Load();
             return mru.Add(document);
         },
         [document] {
             return V({{"Recent File List/File1", document},
                       {"Recent File List/File2", QString()},
                       {"Recent File List/File3", QString()},
                       {"Recent File List/File4", QString()}});
         }},
    };
}

// Runs each bad file through each writer: read, write, check the report and the folder, write once
// more, then read again as a new start would. The expected map grows with each write, so any value
// lost or added on the way shows up.
TEST(SettingsFile, AnyLinesTheProgramCannotReadAreKeptAsideAndTheFileWrittenAnew)
{
    for (const BadFile& bad : BadFiles()) {
        TempSettings own;
        const QString document = own.Path(QStringLiteral("song.dm"));
        for (const Writer& writer : Writers(document)) {
            SCOPED_TRACE(std::string(bad.name) + " / " + writer.name);
            UseTestFile();
            const QString path = plat::Profile::FilePath();
            // Both writers of a case share one folder, so the copy left by the first must go
            // before the second is checked.
            QFile::remove(path + QStringLiteral(".unreadable"));
            PutFile(path, bad.text);
            // What can be read must be shown already before any write mends the file. This also
            // has the program read the bad text before it writes.
            ExpectShown(bad.readable);

            Told told;
            const plat::ProfileResult r = writer.write();
            // Keeping the old file aside still counts as a successful write, so the report must
            // return true even when it shows a warning.
            EXPECT_TRUE(ReportSettingsWrite(r, told.Box()));
            // Recorded as a failure and skipped, not asserted, so that the remaining files and
            // writers still run.
            if (!r) {
                ADD_FAILURE() << SettingsProblemText(r, 1).toStdString();
                continue;
            }
            const QString copy = path + QStringLiteral(".unreadable");
            // The settings file comes first and the copy, when there is one, is added after it.
            // That is already the sorted order Folder returns, since the copy's name is the file's
            // name with a suffix.
            QStringList folder{QFileInfo(path).fileName()};
            if (bad.aside) {
                EXPECT_EQ(r.unreadableCopy, copy);
                EXPECT_EQ(FileBytes(copy), bad.text) << "the old bytes, exactly";
                EXPECT_EQ(told.boxes.size(), 1u);
                // A loop instead of an index: if the count check above failed because no box was
                // shown, there is no first element to read.
                for (const auto& box : told.boxes) {
                    EXPECT_EQ(box.text, SettingsRepairText(r, kCurrentProfile.builtinLang));
                    EXPECT_EQ(box.style, static_cast<unsigned>(plat::MbOk | plat::MbIconWarning));
                }
                folder << QFileInfo(copy).fileName();
            } else {
                EXPECT_TRUE(r.unreadableCopy.isEmpty());
                EXPECT_TRUE(told.boxes.empty());
            }
            EXPECT_EQ(Folder(path), folder) << "no scratch file left";

            Values expected = bad.readable;
            // Inserting a map replaces values under keys both maps hold and keeps the rest. For "a
            // line without =" this gives MusicLine 2, RS232Port 4 and RS232PortString COM9.
            expected.insert(writer.added());
            // The whole maps are compared, so a leftover key fails the test just as a missing one
            // does.
            EXPECT_EQ(OnDisk(path), expected);
            ExpectShown(expected);

            // The new file is read whole: the next write goes through
            // without a copy.
            const plat::ProfileResult next = plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 9);
            EXPECT_TRUE(next) << int(next.problem);
            EXPECT_TRUE(next.unreadableCopy.isEmpty());
            expected.insert(QStringLiteral("Settings/RS232Port"), QStringLiteral("9"));
            EXPECT_EQ(OnDisk(path), expected);
            EXPECT_EQ(Folder(path), folder);

            Restart();
            ExpectShown(expected);
            // Checked last, so that neither the second write nor the new start has touched the
            // copy. Where no copy was due, the missing file reads as empty bytes.
            EXPECT_EQ(FileBytes(copy), bad.aside ? bad.text : QByteArray());
        }
    }
}

// Whatever value the program writes, the file it writes is one it reads
// whole: no write of its own makes the next one keep the file aside.
TEST(SettingsFile, TheProgramsOwnFileIsReadWhole)
{
    TempSettings own;
    UseTestFile();
    // The values hold what an ini file gives a meaning of its own: outer spaces, separators,
    // quotes, a backslash, comment marks, brackets and line ends. General is here because a
    // hand-written [General] section counts as unreadable above, yet one the program writes itself
    // must not.
    const Values values = V({{"Settings/Plain", "COM3"},
                             {"Settings/Spaces", "  both ends  "},
                             {"Settings/Marks", "a;b=c,d \"e\" \\f %g @h #i [j]"},
                             {"Settings/Lines", "one\ntwo\r\tthree"},
                             {"Settings/Empty", QString()},
                             {"LOGO/str1", QStringLiteral("卡拉OK 欢迎")},
                             {"Recent File List/File1", "/home/u/my songs/a,b;c.dm"},
                             {"General/Name", "x"}});
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const plat::ProfileResult r =
            plat::Profile::WriteString(it.key().left(slash), it.key().mid(slash + 1), it.value());
        // Asserted, as the later checks need every value to be in the file. Each pass also has to
        // cope with what the passes before it wrote, so the first value that spoils the file is
        // named.
        ASSERT_TRUE(r) << it.key().toStdString();
        EXPECT_TRUE(r.unreadableCopy.isEmpty()) << it.key().toStdString();
    }
    Restart();
    // The first write starts from the file as read again from disk, the second from the file that
    // write made. RS232Port is not among `values`, so the final comparison is not disturbed.
    ASSERT_TRUE(plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 4));
    const plat::ProfileResult r = plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 5);
    EXPECT_TRUE(r.unreadableCopy.isEmpty());
    EXPECT_EQ(Folder(plat::Profile::FilePath()), QStringList{QStringLiteral("Veltro.ini")});
    ExpectShown(values);
}

// One file call as the seam saw it.
struct Seen {
    Call call;
    // A copy of the path's bytes, because the pointer handed to the fault function need not stay
    // valid after the call.
    QByteArray path;
};

// Stands in front of the program's file calls to count them and to fail a chosen one. The
// installed function points at this object, which is why the destructor removes it and copying is
// forbidden.
class FaultSeam {
public:
    FaultSeam() = default;
    ~FaultSeam() { plat::filecalls::SetFault({}); }
    FaultSeam(const FaultSeam&) = delete;
    FaultSeam& operator=(const FaultSeam&) = delete;

    // Records every call; the `failAt`-th (from 1) fails with `error`.
    void Arm(int failAt, int error)
    {
        // Counting starts anew with each Arm, so a list still needed must be copied out first.
        m_seen.clear();
        plat::filecalls::SetFault([this, failAt, error](Call call, const char* path) {
            m_seen.push_back({call, QByteArray(path)});
            // The call is recorded before the count is compared, so the first call has number 1
            // and a `failAt` of 0 fails nothing and only records. Just one call fails: with
            // `failAt` 3 the fourth goes through again, which lets the program clean up after
            // itself.
            return int(m_seen.size()) == failAt ? error : 0;
        });
    }
    // The recorded calls are kept, so Calls can be read after the seam is disarmed.
    void Disarm() { plat::filecalls::SetFault({}); }
    const std::vector<Seen>& Calls() const { return m_seen; }

private:
    std::vector<Seen> m_seen;
};

// The settings file before a write: none yet, one read whole, one with lines
// the program cannot read (kept aside by the write).
struct Before {
    const char* name;
    // Tells a missing file from an empty one. When false, `text` is empty too, which matches what
    // FileBytes gives for a file that is not there.
    bool exists;
    QByteArray text;
    const char* port;  // the port the program shows before the write
};

const Before kBefore[] = {
    {"no settings file yet", false, {}, "<none>"},
    {"a file read whole", true, "[Settings]\nLanguage=chinese\nRS232Port=3\n", "3"},
    {"a file with lines the program cannot read", true,
     "[Settings]\nMusicLine=2\nRS232Port=3\nkey without equals\n=value\n", "3"},
};

const char* CallName(Call c)
{
    switch (c) {
    case Call::Open: return "open";
    case Call::Write: return "write";
    case Call::Fsync: return "fsync";
    case Call::Close: return "close";
    case Call::Rename: return "rename";
    case Call::SyncFolder: return "folder sync";
    }
    return "?";
}

// A clean write is recorded first to learn which file calls it makes; then the same write is
// repeated once for each error and each of those calls, with that call failing. Either the write
// is refused and the disk is as before, or the new file is in place and the failure is told. Both
// outcomes are allowed, but never silence.
TEST(SettingsFile, EveryFileCallOfAWriteFailedInTurnIsToldAndLeavesTheDiskAsShown)
{
    for (const Before& before : kBefore) {
        SCOPED_TRACE(before.name);
        FaultSeam seam;
        std::vector<Seen> clean;
        {
            TempSettings own;
            UseTestFile();
            if (before.exists)
                PutFile(plat::Profile::FilePath(), before.text);
            seam.Arm(0, 0);
            ASSERT_TRUE(plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 7));
            seam.Disarm();
            // Copied, because every later Arm clears the seam's own list.
            clean = seam.Calls();
            // The new file's content is flushed before it takes the old
            // one's place.
            const QByteArray target = QFile::encodeName(plat::Profile::FilePath());
            // A write may rename more than one file, so the rename is matched by its target,
            // encoded to bytes as the seam records paths.
            auto rename = std::find_if(clean.begin(), clean.end(), [&](const Seen& s) {
                return s.call == Call::Rename && s.path == target;
            });
            // Must stop the test here: the search for a flush below runs only up to this rename,
            // and the loops after it rely on the recorded calls.
            ASSERT_NE(rename, clean.end()) << "the write goes through the file calls";
            EXPECT_TRUE(
                std::any_of(clean.begin(), rename, [](const Seen& s) { return s.call == Call::Fsync; }));
        }
        for (const int error : {EIO, ENOSPC, EDQUOT}) {
            // If the clean write made 6 calls, this gives 18 rounds, 6 for each error. Every round
            // has a new folder and the same starting file, so that call k falls at the same step
            // as in the clean write.
            for (int k = 1; k <= int(clean.size()); ++k) {
                const Seen& failed = clean[size_t(k - 1)];
                SCOPED_TRACE(std::string(std::strerror(error)) + ", call " + std::to_string(k) + " (" +
                             CallName(failed.call) + " " + failed.path.toStdString() + ")");
                TempSettings own;
                UseTestFile();
                const QString path = plat::Profile::FilePath();
                if (before.exists)
                    PutFile(path, before.text);
                // The program has read the file before it writes.
                EXPECT_EQ(plat::Profile::GetString(kS, QStringLiteral("RS232Port"), QStringLiteral("<none>")),
                          QString::fromUtf8(before.port));

                seam.Arm(k, error);
                const plat::ProfileResult r = plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 7);
                seam.Disarm();
                // Proves that the failing call was reached. After it the program may make more or
                // fewer calls than the clean write, so only a lower bound holds.
                EXPECT_GE(seam.Calls().size(), size_t(k)) << "the write made fewer calls than a clean one";
                Told told;
                // The returned value is not checked, as either outcome is possible; the boxes it
                // shows are judged below.
                ReportSettingsWrite(r, told.Box());
                const QString reason = SystemReason(error);
                const QString name = QFileInfo(path).fileName();

                if (!r) {
                    // Told, with the system's reason; nothing changed.
                    EXPECT_EQ(r.problem, plat::ProfileResult::Problem::WriteFailed);
                    EXPECT_EQ(r.reason, reason);
                    EXPECT_EQ(told.boxes.size(), 1u);
                    for (const auto& box : told.boxes) {
                        EXPECT_EQ(box.text, SettingsProblemText(r, kCurrentProfile.builtinLang));
                        EXPECT_TRUE(box.text.contains(reason));
                        EXPECT_EQ(box.style, static_cast<unsigned>(plat::MbOk | plat::MbIconError));
                    }
                    EXPECT_EQ(QFileInfo::exists(path), before.exists);
                    EXPECT_EQ(FileBytes(path), before.text) << "the old file, whole";
                    EXPECT_EQ(Folder(path), before.exists ? QStringList{name} : QStringList{})
                        << "no temporary, scratch or copy file left";
                    const QString shown = QString::fromUtf8(before.port);
                    EXPECT_EQ(
                        plat::Profile::GetString(kS, QStringLiteral("RS232Port"), QStringLiteral("<none>")),
                        shown);
                    Restart();
                    EXPECT_EQ(
                        plat::Profile::GetString(kS, QStringLiteral("RS232Port"), QStringLiteral("<none>")),
                        shown);
                    continue;
                }
                // Kept: the new file is in place and shown, and a failure it
                // went through is told with its reason.
                EXPECT_EQ(OnDisk(path).value(QStringLiteral("Settings/RS232Port")), QStringLiteral("7"));
                // One call did fail in this round, so a write that still succeeded has to name the
                // reason.
                EXPECT_EQ(r.unconfirmed, reason) << "a failed call went by without a word";
                if (!r.unconfirmed.isEmpty()) {
                    EXPECT_EQ(told.boxes.size(), 1u);
                    for (const auto& box : told.boxes)
                        EXPECT_TRUE(box.text.contains(reason));
                }
                QStringList folder{name};
                if (!r.unreadableCopy.isEmpty()) {
                    EXPECT_EQ(FileBytes(r.unreadableCopy), before.text);
                    folder << QFileInfo(r.unreadableCopy).fileName();
                    // The copy's name is taken from the result here and not assumed, so the list
                    // is sorted to match Folder.
                    folder.sort();
                }
                EXPECT_EQ(Folder(path), folder) << "no temporary or scratch file left";
                EXPECT_EQ(plat::Profile::GetString(kS, QStringLiteral("RS232Port")), QStringLiteral("7"));
                Restart();
                EXPECT_EQ(plat::Profile::GetString(kS, QStringLiteral("RS232Port")), QStringLiteral("7"));
            }
        }
    }
}

}  // namespace
