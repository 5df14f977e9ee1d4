// The pieces of the main view that other modules of the program provide:
// the page container with the channel pages, the button bar, the microphone
// effect panel, and the handler of each of the shell's commands. The view
// creates them and runs the commands through the table its services carry;
// InstallShellParts (ShellParts.cpp, the one place that names them) fills it
// with the program's real pieces, and whatever is left empty gets a plain
// stand-in.
#pragma once

#include "ViewParts.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class CVxMICView;

// The shell's commands, each under the one name its button, key, table entry
// and handler share.
enum class ShellCommand {
    Connect,
    Disconnect,
    // Locks the panel when it is unlocked, else asks to unlock it (the Lock
    // button).
    ToggleLock,
    Unlock,
    DeviceSettings,
    SystemConfig,
    Rs232Setup,
    MemoryManager,
    About,
};
inline constexpr std::size_t kShellCommandCount = static_cast<std::size_t>(ShellCommand::About) + 1;

// A command of the view, run for the view that received it.
using ViewCommand = std::function<void(CVxMICView& view)>;

struct ShellParts {
    // Each gets the view as parent.
    std::function<std::unique_ptr<PageContainerPart>(CVxMICView* view)> makePageContainer;
    std::function<std::unique_ptr<ButtonBarPart>(CVxMICView* view)> makeButtonBar;
    std::function<std::unique_ptr<EffectPanelPart>(CVxMICView* view)> makeEffectPanel;
    // The handler of each command; an empty one does nothing.
    std::array<ViewCommand, kShellCommandCount> commands;

    ViewCommand& operator[](ShellCommand c) { return commands[static_cast<std::size_t>(c)]; }
    const ViewCommand& operator[](ShellCommand c) const { return commands[static_cast<std::size_t>(c)]; }
};

// Puts the program's own pieces into the entries of `parts` that are still
// empty (called at start-up before the main window is made, so a test can
// put its own piece in first).
void InstallShellParts(ShellParts& parts);
