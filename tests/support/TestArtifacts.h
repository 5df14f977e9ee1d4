// Folder for the pictures widget tests save for review.
#pragma once

#include <QDir>
#include <QString>

namespace testsupport {

// $TEST_ARTIFACTS when set, else a folder under the system temporary folder;
// created when missing.
inline QString artifactDir()
{
    QString dir = qEnvironmentVariable("TEST_ARTIFACTS");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/sonvara-artifacts");
    QDir().mkpath(dir);
    return dir;
}

}  // namespace testsupport
