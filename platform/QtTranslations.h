// The platform's own texts (standard buttons, file dialogs) in the program's
// language, from the translations Qt installs beside itself.
#pragma once

#include <QString>

namespace plat {

// Installs Qt's translations for `locale` ("zh_CN") into the application,
// once per process; true when they were found and installed. English needs
// none.
bool InstallQtTranslations(const QString& locale);

}  // namespace plat
