#include "PortSetting.h"

#include "Profile.h"
#include "SettingsKeys.h"

bool IsNamedPort(int n)
{
    return n >= kFirstPort && n <= kLastPort;
}

int SavedPort()
{
    return plat::Profile::GetInt(kSettings, kRS232Port, 1);
}

plat::ProfileResult SavePort(int n)
{
    // One replacement of the file for both: the name never disagrees with the number.
    return plat::Profile::WriteValues(
        kSettings, {{kRS232Port, QString::number(n)}, {kRS232PortString, QStringLiteral("COM%1").arg(n)}});
}
