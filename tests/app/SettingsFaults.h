// The ways the settings file cannot simply be written, as the tests of every
// settings writer make them: read-only, holding stray bytes or lines the
// program cannot read after its keys, or on a filesystem that is full or
// has one or two pages left. SettingsFault makes one of them for one pass
// of such a test and checks what the user was told.
#pragma once

#include "MessageBox.h"
#include "ModelProfile.h"
#include "Profile.h"
#include "SettingsReport.h"
#include "SmallDisk.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

inline constexpr const char* kSettingsFaults[] = {"read-only file", "stray bytes",   "unread lines",
                                                  "full disk",      "one free page", "two free pages"};

// Lines the settings reader drops: together they once made every write fail.
inline constexpr char kUnreadLines[] = "key without equals\n=value\n";

inline bool IsFullDiskFault(const char* fault)
{
    return std::strcmp(fault, "full disk") == 0 || std::strcmp(fault, "one free page") == 0 ||
           std::strcmp(fault, "two free pages") == 0;
}

// Makes `fault` happen to the settings file at `path` (the full disk fills
// `disk`, which must hold the settings folder).
inline ::testing::AssertionResult ApplySettingsFault(const char* fault, const QString& path, SmallDisk& disk)
{
    if (std::strcmp(fault, "read-only file") == 0 && ::chmod(QFile::encodeName(path).constData(), 0444) != 0)
        return ::testing::AssertionFailure() << "cannot make " << path.toStdString() << " read-only";
    if (std::strcmp(fault, "stray bytes") == 0) {
        QFile f(path);
        if (!f.open(QIODevice::Append))
            return ::testing::AssertionFailure() << "cannot append to " << path.toStdString();
        for (int i = 0; i < 64; ++i)
            f.putChar(static_cast<char>(i * 7 + 1));
    }
    if (std::strcmp(fault, "unread lines") == 0) {
        QFile f(path);
        if (!f.open(QIODevice::Append) || f.write(kUnreadLines) < 0)
            return ::testing::AssertionFailure() << "cannot append to " << path.toStdString();
    }
    if (IsFullDiskFault(fault)) {
        disk.Fill();
        disk.Free(std::strcmp(fault, "one free page") == 0    ? 1
                  : std::strcmp(fault, "two free pages") == 0 ? 2
                                                              : 0);
    }
    return ::testing::AssertionSuccess();
}

// One fault for one pass of a test. Made after the test's own folders, it
// points the settings at a fresh folder (the small disk for the full disk);
// when it goes it frees the disk, makes the file writable again and points
// the settings back where they were.
class SettingsFault {
public:
    explicit SettingsFault(const char* fault)
        : m_full(IsFullDiskFault(fault)),
          m_stray(std::strcmp(fault, "stray bytes") == 0 || std::strcmp(fault, "unread lines") == 0),
          m_fault(fault), m_hadHome(qEnvironmentVariableIsSet(kHome)), m_home(qgetenv(kHome))
    {
        EXPECT_TRUE(m_dir.isValid());
        if (Ready())
            qputenv(kHome, m_full ? QByteArray(m_disk.Path().c_str()) : QFile::encodeName(m_dir.path()));
    }
    ~SettingsFault()
    {
        m_disk.FreeAll();
        if (!m_path.isEmpty())
            ::chmod(QFile::encodeName(m_path).constData(), 0644);
        if (m_hadHome)
            qputenv(kHome, m_home);
        else
            qunsetenv(kHome);
    }
    SettingsFault(const SettingsFault&) = delete;
    SettingsFault& operator=(const SettingsFault&) = delete;

    // False for the full disk where no small disk can be mounted: the pass
    // is left out.
    bool Ready() const { return !m_full || m_disk.Mounted(); }
    bool Full() const { return m_full; }
    bool Stray() const { return m_stray; }

    // Makes the fault on the settings file at `path` and keeps the bytes it
    // then holds.
    ::testing::AssertionResult Apply(const QString& path)
    {
        m_path = path;
        const ::testing::AssertionResult made = ApplySettingsFault(m_fault, path, m_disk);
        m_before = Bytes(path);
        return made;
    }
    const QByteArray& Before() const { return m_before; }

    // Writes `entries` under `section` into the build's own settings file,
    // then makes the fault on that file.
    ::testing::AssertionResult ApplyToProgramSettings(const QString& section,
                                                      const QList<QPair<QString, QString>>& entries)
    {
        plat::Profile::SetRegistryKey(QString::fromUtf8(kCurrentProfile.companyKey),
                                      QString::fromUtf8(kCurrentProfile.appTitle));
        if (!plat::Profile::WriteValues(section, entries))
            return ::testing::AssertionFailure() << "cannot write the settings before the fault";
        return Apply(plat::Profile::FilePath());
    }

    // The box the write gave: with stray bytes or unread lines, the notice
    // that the file was written anew, the old one kept beside it as it was;
    // otherwise the failure (a full disk fails the write with the system's
    // reason, a read-only file is named so) as an error, the file as it was.
    void ExpectTold(const plat::MessageBoxCall& box) const
    {
        const int lang = kCurrentProfile.builtinLang;
        plat::ProfileResult r;
        if (m_stray) {
            r.unreadableCopy = m_path + QStringLiteral(".unreadable");
            EXPECT_EQ(box.text, SettingsRepairText(r, lang));
            EXPECT_EQ(Bytes(r.unreadableCopy), m_before);
            return;
        }
        r.problem =
            m_full ? plat::ProfileResult::Problem::WriteFailed : plat::ProfileResult::Problem::ReadOnlyFile;
        r.path = m_path;
        const QString head = SettingsProblemText(r, lang);
        EXPECT_FALSE(head.isEmpty());
        EXPECT_TRUE(box.text.startsWith(head)) << box.text.toStdString();
        if (m_full) {
            EXPECT_TRUE(box.text.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))))
                << box.text.toStdString();
        }
        EXPECT_EQ(box.style, static_cast<unsigned>(plat::MbOk | plat::MbIconError));
        EXPECT_EQ(Bytes(m_path), m_before);
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    static constexpr const char* kHome = "SONVARA_CONFIG_HOME";
    const bool m_full;
    const bool m_stray;
    const char* const m_fault;
    const bool m_hadHome;
    const QByteArray m_home;
    QTemporaryDir m_dir;
    SmallDisk m_disk;
    QString m_path;
    QByteArray m_before;
};
