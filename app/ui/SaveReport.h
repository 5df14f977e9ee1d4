// What the file savers tell the user beyond their own texts: a save that is
// in place but that the system could not confirm on disk, and the reasons
// the file calls give of their own. In the language of the build's built-in
// texts.
#pragma once

#include "PcFile.h"

#include <QString>

class QWidget;

// The file calls' own reasons in language `lang` (0 Chinese, 1 English),
// handed to the platform at start-up.
plat::OwnFileReasons OwnFileReasonTexts(int lang);

// The notice for a save that `r` says is unconfirmed: the file was saved,
// then its path and the system's reason.
QString UnconfirmedSaveText(const plat::FileResult& r, int lang);

// Shows that notice, owned by `owner`, when `r` is unconfirmed; true when it
// did.
bool ReportUnconfirmedSave(QWidget* owner, const plat::FileResult& r);
