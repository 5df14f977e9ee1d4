// What the system-sheet tests share: the program started as main() starts it
// with the System command's handler, the emulated unit on a pseudo-terminal
// (or none), the sheet opened through the view with a script that runs while
// it is shown, scripted file choices, and a look into the pages' controls.
#pragma once

#include "lock_harness.h"

#include "UnitSimProcess.h"

#include "CDlgCRS.h"
#include "CDlgIRDA.h"
#include "CDlgSysConfig.h"
#include "CDlgSystem.h"
#include "FileDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace systest {

using locktest::DialogScript;
using locktest::Log;
using locktest::PortEnv;
using locktest::RunningApp;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

constexpr int kUnitPort = 3;

inline QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Answers the file dialogs with the queued paths (Cancel when none is left).
class FileScript {
public:
    FileScript()
    {
        plat::SetFileDialogHook([this](const plat::FileDialogCall& c) {
            calls.push_back(c);
            if (paths.empty())
                return QString();
            const QString p = paths.front();
            paths.pop_front();
            return plat::AppendDefaultSuffix(p, c.defaultSuffix);
        });
    }
    ~FileScript() { plat::SetFileDialogHook({}); }
    std::deque<QString> paths;
    std::vector<plat::FileDialogCall> calls;
};

// A dialog answer for the system sheet: shows it (which shows its first
// page), runs `act`, and closes it.
inline DialogScript::Answer Sheet(std::function<void(CDlgSystem&)> act)
{
    return [act](QDialog& d) {
        auto* sheet = qobject_cast<CDlgSystem*>(&d);
        EXPECT_NE(sheet, nullptr) << "the system sheet opens first";
        if (!sheet)
            return static_cast<int>(plat::DlgCancel);
        sheet->show();
        act(*sheet);
        sheet->hide();
        return sheet->IsEnded() ? sheet->Result() : static_cast<int>(plat::DlgCancel);
    };
}

inline void Click(QWidget* page, int id)
{
    auto* b = page->findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(b, nullptr) << "button " << id;
    b->click();
}

// The program on the emulated unit at COM3 (connected when `connect`), or
// with every port pointing nowhere (offline).
class SystemTest : public ::testing::Test {
protected:
    void Start(bool onUnit, bool connect = true)
    {
        if (onUnit) {
            m_unit = std::make_unique<UnitSimProcess>(UNITSIM_PATH);
            m_unit->UseAsPort(kUnitPort);
        }
        m_env.StartOn(kUnitPort);
        m_run = std::make_unique<RunningApp>([](ShellParts&) {});
        ASSERT_TRUE(m_run->started);
        if (onUnit && connect) {
            ASSERT_EQ(data().ConnectDevice(), 0);
            m_unit->Clear();
        }
        Log().Clear();
    }
    void TearDown() override
    {
        m_run.reset();
        ver_lang = LANG_CHS;
    }
    CVxDATA& data() { return m_run->data(); }
    UnitSimProcess& unit() { return *m_unit; }
    // Opens the sheet through the view's System command (answers queued
    // before are for the dialogs it opens).
    void OpenSheet(std::function<void(CDlgSystem&)> act)
    {
        m_dialogs.answers.push_front(Sheet(std::move(act)));
        m_run->view()->Run(ShellCommand::SystemConfig);
    }
    // Frames whose data start with `head`, as the unit took them.
    std::vector<Bytes> FramesStarting(Bytes head)
    {
        std::vector<Bytes> out;
        for (const Bytes& f : unit().Frames())
            if (f.size() >= head.size() && std::equal(head.begin(), head.end(), f.begin()))
                out.push_back(f);
        return out;
    }
    // A block of the unit's state ("ir", "crs", "logo").
    Bytes UnitBlock(const std::string& name)
    {
        for (const std::string& line : unit().Command("ops get " + name)) {
            if (line.rfind("HEX ", 0) == 0) {
                Bytes b;
                for (size_t i = 4; i + 1 < line.size(); i += 2)
                    b.push_back(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
                return b;
            }
        }
        return {};
    }
    void PutUnitBlock(const std::string& name, const Bytes& b)
    {
        std::string hex;
        char buf[3];
        for (uint8_t v : b) {
            std::snprintf(buf, sizeof buf, "%02X", v);
            hex += buf;
        }
        unit().Command("ops put " + name + " " + hex);
    }
    std::vector<plat::MessageBoxCall>& Boxes() { return Log().boxes; }

    PortEnv m_env;
    std::unique_ptr<UnitSimProcess> m_unit;
    DialogScript m_dialogs;
    FileScript m_files;
    std::unique_ptr<RunningApp> m_run;
};

}  // namespace systest
