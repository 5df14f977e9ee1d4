#include "PortSetting.h"

#include "Profile.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
}

bool IsNamedPort(int n)
{
    return n >= kFirstPort && n <= kLastPort;
}

int SavedPort()
{
    return plat::Profile::GetInt(kSettings, QStringLiteral("RS232Port"), 1);
}

plat::ProfileResult SavePort(int n)
{
    // One replacement of the file for both: the name never disagrees with the number.
    return plat::Profile::WriteValues(kSettings,
                                      {{QStringLiteral("RS232Port"), QString::number(n)},
                                       {QStringLiteral("RS232PortString"), QStringLiteral("COM%1").arg(n)}});
}
