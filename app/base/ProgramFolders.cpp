/*
 * Turns the relative folders given by the build into paths that start at the executable's folder.
 * The application object must exist first, since Qt takes that folder from it. DialogRecordDir
 * builds on the data folder unless the environment names another place.
 */
#include "ProgramFolders.h"

#include "ModelProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The build states both layouts relative to the executable's folder.
#ifndef SONVARA_MODULE_DIR_FROM_BIN
#error "SONVARA_MODULE_DIR_FROM_BIN must name the installed module folder relative to bin/"
#endif
#ifndef SONVARA_BUILD_MODULE_DIR_FROM_BIN
#error "SONVARA_BUILD_MODULE_DIR_FROM_BIN must name the build tree's module folder relative to bin/"
#endif
#ifndef SONVARA_DATA_DIR_FROM_BIN
#error "SONVARA_DATA_DIR_FROM_BIN must name the data folder relative to bin/"
#endif

namespace {

QString FromProgramDir(const char* relative)
{
    // cleanPath folds the parent steps: "/opt/bin/../share" becomes "/opt/share".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(relative));
}

}  // namespace

QString ProgramModuleDir()
{
    const QString installed = FromProgramDir(SONVARA_MODULE_DIR_FROM_BIN);
    if (QFileInfo(installed).isDir())
        return installed;
    // Returned without a look at the disk, so the folder may not exist.
    return FromProgramDir(SONVARA_BUILD_MODULE_DIR_FROM_BIN);
}

QString ProgramDataDir()
{
    return FromProgramDir(SONVARA_DATA_DIR_FROM_BIN);
}

QString DialogRecordDir(const ModelProfile& profile)
{
    const QByteArray env = qgetenv("SONVARA_DLGINIT_DIR");
    const QString set = profile.builtinLang == 1 ? QStringLiteral("en") : QStringLiteral("zh");
    // An empty variable counts as unset.
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env) + QLatin1Char('/') + set;
    return ProgramDataDir() + QStringLiteral("/dlginit/") + set;
}
