#include "ShellParts.h"

#include "ConnectFlow.h"

ShellParts& GetShellParts()
{
    static ShellParts parts;
    return parts;
}

void InstallShellParts()
{
    // The page container, the button bar, the effect panel and the command
    // handlers register here as they join the program (only into entries
    // still empty); until then the view uses its stand-ins.
    InstallFlowParts(GetShellParts());
}
