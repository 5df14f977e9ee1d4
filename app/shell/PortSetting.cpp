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

void SavePort(int n)
{
    plat::Profile::WriteInt(kSettings, QStringLiteral("RS232Port"), n);
    plat::Profile::WriteString(kSettings, QStringLiteral("RS232PortString"), QStringLiteral("COM%1").arg(n));
}
