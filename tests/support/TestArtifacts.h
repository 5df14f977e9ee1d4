// Folder for the pictures widget tests save for review.
#pragma once

#include <QDir>
#include <QString>

namespace testsupport {

// $TEST_ARTIFACTS when set, else `fallback` (by default a folder under the
// system temporary folder); created when missing. Empty when both are.
inline QString artifactDir(const QString& fallback = QDir::tempPath() + QStringLiteral("/sonvara-artifacts"))
{
    QString dir = qEnvironmentVariable("TEST_ARTIFACTS");
    if (dir.isEmpty())
        dir = fallback;
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

}  // namespace testsupport
