// The three ways the settings file cannot simply be written, as the tests of
// every settings writer make them: read-only, holding stray bytes after its
// keys, or on a full filesystem.
#pragma once

#include "SmallDisk.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

inline constexpr const char* kSettingsFaults[] = {"read-only file", "stray bytes", "full disk"};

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
    if (std::strcmp(fault, "full disk") == 0)
        disk.Fill();
    return ::testing::AssertionSuccess();
}
