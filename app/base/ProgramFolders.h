// Where the program finds what it ships beside its executable: the control
// modules and the data files (the dialogs' initialisation records). Both are
// looked up from the executable's own folder, never from the source tree, so
// an installed copy runs anywhere and the build tree runs as built.
//
//   installed:   bin/Sonvara   lib/sonvara/lib<module>.so   share/sonvara/...
//   build tree:  bin/Sonvara   lib/lib<module>.so           share/sonvara/...
#pragma once

#include <QString>

struct ModelProfile;

// The control modules' folder: the installed layout's when it exists beside
// the executable, else the build tree's.
QString ProgramModuleDir();

// The data folder (the build copies the data into the same place relative
// to its bin/ as an installation has it).
QString ProgramDataDir();

// The dialogs' initialisation records in the language of the profile's
// built-in texts ("zh" or "en"): under SONVARA_DLGINIT_DIR when that is set,
// else under <data folder>/dlginit.
QString DialogRecordDir(const ModelProfile& profile);
