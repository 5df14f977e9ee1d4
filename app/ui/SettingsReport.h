// Telling the user when a settings write did not keep its values (and why),
// or when an unreadable settings file was written anew. The texts are built
// in, in the language of the build's built-in texts.
#pragma once

#include "Profile.h"

#include <QString>
#include <functional>

class QWidget;

// Shows one box: text, caption, style (plat::Mb...).
using SettingsBox = std::function<void(const QString& text, const QString& caption, unsigned style)>;

// The failure text of `r` in language `lang` (0 Chinese, 1 English); empty
// when the write kept its values.
QString SettingsProblemText(const plat::ProfileResult& r, int lang);
// The notice for a write that went through with something to tell: an
// unreadable file written anew, or a new file the disk did not confirm;
// empty otherwise.
QString SettingsRepairText(const plat::ProfileResult& r, int lang);

// Tells the user about `r` through `show` (nothing when it went as asked
// without a repair). Returns r.Ok().
bool ReportSettingsWrite(const plat::ProfileResult& r, const SettingsBox& show);
// The same through the platform's message box, owned by `owner`.
bool ReportSettingsWrite(QWidget* owner, const plat::ProfileResult& r);
// For the writes the program makes on its own at every start and page
// refresh (language, device type): a problem already told by one of them is
// not told again.
bool ReportAutomaticSettingsWrite(const plat::ProfileResult& r, const SettingsBox& show);
bool ReportAutomaticSettingsWrite(QWidget* owner, const plat::ProfileResult& r);
