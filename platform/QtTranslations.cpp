/*
 * Loads Qt's qtbase catalogue for a locale and hands it to the application, keeping the installed
 * translator in a function-local static so that later calls return true at once, whatever locale
 * they name.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

bool InstallQtTranslations(const QString& locale)
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase holds the standard buttons and the file dialogs.
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // `installed` stays null after a failure, so a later call tries again.
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

}  // namespace plat
