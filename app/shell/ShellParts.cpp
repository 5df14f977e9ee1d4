#include "ShellParts.h"

#include "CDlgConfig.h"
#include "CDlgMicEffect.h"
#include "CDlgMemmanage.h"
#include "CDlgRS232Setup.h"
#include "CDlgSystem.h"
#include "CVxMICView.h"
#include "ConnectFlow.h"
#include "LockFlow.h"
#include "MemoryArt.h"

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

void InstallConfigParts(ShellParts& parts)
{
    if (!parts.onDeviceSettings)
        parts.onDeviceSettings = [](CVxMICView&) { RunDeviceSettings(); };
}

void InstallSystemParts(ShellParts& parts)
{
    if (!parts.onSystemConfig)
        parts.onSystemConfig = [](CVxMICView&) { CDlgSystem::OnSystemConfig(); };
}

void InstallEffectParts(ShellParts& parts)
{
    if (!parts.makeEffectPanel) {
        parts.makeEffectPanel = [](CVxMICView* view) -> std::unique_ptr<EffectPanelPart> {
            return std::make_unique<CDlgMicEffect>(view);
        };
    }
}

void InstallMemoryParts(ShellParts& parts)
{
    RegisterMemoryArt();
    if (!parts.onMemoryManager)
        parts.onMemoryManager = [](CVxMICView&) { RunMemoryManager(); };
}
