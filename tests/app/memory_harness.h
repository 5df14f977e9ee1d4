// What the memory-manager tests share: the program started with recording
// page and panel (lock_harness.h), the emulated unit on COM3 and connected,
// and a script that answers message boxes, modal dialogs and file dialogs in
// turn while recording each of them in the event log.
#pragma once

#include "lock_harness.h"

#include "UnitSim.h"
#include "UnitSimProcess.h"

#include "FileDialogs.h"

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace memtest {

using locktest::Log;
using Bytes = std::vector<uint8_t>;

constexpr int kUnitPort = 3;

// Answers in turn; with nothing left a box gets its first button (OK or
// Yes), a modal dialog Cancel and a file dialog an empty name (Cancel).
class Script {
public:
    using DialogAnswer = std::function<int(QDialog&)>;
    Script()
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& c) {
            Log().Add("box");
            Log().boxes.push_back(c);
            if (!boxAnswers.empty()) {
                const int a = boxAnswers.front();
                boxAnswers.pop_front();
                return a;
            }
            const unsigned buttons = c.style & plat::MbButtonMask;
            return static_cast<int>(buttons == plat::MbYesNo || buttons == plat::MbYesNoCancel ? plat::IdYes
                                                                                               : plat::IdOk);
        });
        plat::SetModalDialogHook([this](QDialog& d) {
            Log().Add("dialog " + d.objectName().toStdString());
            opened.push_back(d.objectName());
            if (dialogs.empty())
                return static_cast<int>(plat::DlgCancel);
            DialogAnswer a = std::move(dialogs.front());
            dialogs.pop_front();
            return a(d);
        });
        plat::SetFileDialogHook([this](const plat::FileDialogCall& c) {
            Log().Add(c.save ? "save dialog" : "open dialog");
            fileCalls.push_back(c);
            if (files.empty())
                return QString();
            const QString f = files.front();
            files.pop_front();
            return f;
        });
    }
    ~Script()
    {
        plat::SetMessageBoxHook({});
        plat::SetModalDialogHook({});
        plat::SetFileDialogHook({});
    }
    std::deque<int> boxAnswers;
    std::deque<DialogAnswer> dialogs;
    std::deque<QString> files;
    std::vector<plat::FileDialogCall> fileCalls;
    std::vector<QString> opened;
};

// The program on a connected emulated unit.
class OnUnit {
public:
    OnUnit()
    {
        unit.UseAsPort(kUnitPort);
        env.StartOn(kUnitPort);
        run = std::make_unique<locktest::RunningApp>([](ShellParts&) {});
        if (run->started)
            connected = run->data().ConnectDevice() == 0;
        unit.Clear();
        Log().Clear();
    }
    ~OnUnit() { run.reset(); }

    CVxDATA& data() { return run->data(); }
    // The unit's image of memory k (250 bytes, or 2 when empty).
    Bytes Memory(int k)
    {
        for (const std::string& line : unit.Command("memory " + std::to_string(k))) {
            if (line.rfind("MEM ", 0) == 0)
                return unitsim::FromHex(line.substr(4));
        }
        return {};
    }
    // Command frames the unit took whose data start with `head`.
    std::vector<Bytes> FramesStarting(const Bytes& head)
    {
        std::vector<Bytes> out;
        for (const Bytes& f : unit.Frames())
            if (f.size() >= head.size() && std::equal(head.begin(), head.end(), f.begin()))
                out.push_back(f);
        return out;
    }

    locktest::PortEnv env;
    unitsim::UnitSimProcess unit{UNITSIM_PATH};
    std::unique_ptr<locktest::RunningApp> run;
    bool connected = false;
};

}  // namespace memtest
