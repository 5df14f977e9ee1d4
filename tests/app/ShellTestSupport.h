// Shared helpers of the program's tests: a Qt application for widgets, a
// temporary profile and runtime folder, and recorders that answer message
// boxes, file dialogs, modal dialogs and process exits.
#pragma once

#include "FileDialogs.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ProcessExit.h"
#include "TestArtifacts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <deque>
#include <vector>

inline QApplication* EnsureQtApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "sonvara-test";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// Points the profile and the single-instance lock at fresh temporary folders
// for the life of the object.
class TempSettings {
public:
    TempSettings()
    {
        qputenv("SONVARA_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("SONVARA_RUNTIME_DIR", m_dir.filePath(QStringLiteral("run")).toLocal8Bit());
    }
    ~TempSettings()
    {
        qunsetenv("SONVARA_CONFIG_HOME");
        qunsetenv("SONVARA_RUNTIME_DIR");
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Folder for pictures the tests write: $TEST_ARTIFACTS, else the build's
// artifacts folder; created when missing.
inline QString ArtifactsDir()
{
#ifdef SONVARA_ARTIFACTS_DIR
    return testsupport::artifactDir(QStringLiteral(SONVARA_ARTIFACTS_DIR));
#else
    return testsupport::artifactDir(QString());
#endif
}

// Records every message box, file dialog, modal dialog and exit, and answers
// them from scripted queues (OK, Cancel, no file when nothing is queued).
class UiRecorder {
public:
    UiRecorder()
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& c) {
            boxes.push_back(c);
            if (boxAnswers.empty())
                return static_cast<int>(plat::IdOk);
            const int a = boxAnswers.front();
            boxAnswers.pop_front();
            return a;
        });
        plat::SetFileDialogHook([this](const plat::FileDialogCall& c) {
            files.push_back(c);
            if (fileAnswers.empty())
                return QString();
            const QString a = fileAnswers.front();
            fileAnswers.pop_front();
            return a;
        });
        plat::SetModalDialogHook([this](QDialog& d) {
            dialogs.push_back(d.objectName());
            if (onDialog)
                onDialog(d);
            return static_cast<int>(plat::DlgCancel);
        });
        plat::SetProcessExitHook([this](int code) { exits.push_back(code); });
    }
    ~UiRecorder()
    {
        plat::SetMessageBoxHook({});
        plat::SetFileDialogHook({});
        plat::SetModalDialogHook({});
        plat::SetProcessExitHook({});
    }

    std::vector<plat::MessageBoxCall> boxes;
    std::deque<int> boxAnswers;
    std::vector<plat::FileDialogCall> files;
    std::deque<QString> fileAnswers;
    std::vector<QString> dialogs;
    std::function<void(QDialog&)> onDialog;
    std::vector<int> exits;
};
