#include "ShellParts.h"

#include "CDlgConfig.h"
#include "CDlgMicEffect.h"
#include "CDlgMemmanage.h"
#include "CDlgRS232Setup.h"
#include "CDlgSystem.h"
#include "ConnectFlow.h"
#include "LockFlow.h"

void InstallShellParts(ShellParts& parts)
{
    // Each piece goes only into entries still empty, so whatever was put in
    // first (a test's own piece) stays; anything left empty gets the view's
    // stand-in.
    InstallFlowParts(parts);
    InstallLockParts(parts);
    InstallRs232Parts(parts);
    InstallConfigParts(parts);
    InstallSystemParts(parts);
    InstallEffectParts(parts);
    InstallMemoryParts(parts);
}
