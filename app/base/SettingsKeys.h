// Sections and value names of the program's settings file (plat::Profile),
// each spelt here once. The recent-file list keeps its own section in the
// platform's RecentFileList.
#pragma once

#include <QString>

// [Settings]
inline const QString kSettings = QStringLiteral("Settings");
inline const QString kLanguage = QStringLiteral("Language");         // the build's start language
inline const QString kFirmType = QStringLiteral("ZelFirmTypeV100");  // the model's device type
inline const QString kRS232Port = QStringLiteral("RS232Port");
inline const QString kRS232PortString = QStringLiteral("RS232PortString");  // "COM<n>", kept with the number
inline const QString kMusicLine = QStringLiteral("MusicLine");  // the music input line's row in its list
inline const QString kMusicLineData = QStringLiteral("MusicLineData");  // the line of that row

// [LOGO]: the two lines last sent to the unit's display
inline const QString kLogo = QStringLiteral("LOGO");
inline const QString kLogoStr1 = QStringLiteral("str1");
inline const QString kLogoStr2 = QStringLiteral("str2");
