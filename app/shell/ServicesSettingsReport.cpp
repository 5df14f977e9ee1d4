/*
 * Binds both settings-write reports to the message box of the services, with the owner window
 * added by the lambda.
 */
#include "ServicesSettingsReport.h"

#include "AppServices.h"

bool ReportSettingsWrite(const AppServices& services, QWidget* owner, const plat::ProfileResult& r)
{
    // The callback argument selects the two-argument overload, so this is no recursion.
    return ReportSettingsWrite(r, [&](const QString& text, const QString& caption, unsigned style) {
        services.MessageBox(owner, text, caption, style);
    });
}

bool ReportAutomaticSettingsWrite(const AppServices& services, QWidget* owner, const plat::ProfileResult& r)
{
    return ReportAutomaticSettingsWrite(r, [&](const QString& text, const QString& caption, unsigned style) {
        services.MessageBox(owner, text, caption, style);
    });
}
