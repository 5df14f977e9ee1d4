// The one QApplication of a widget test executable.
#pragma once

#include <QApplication>

namespace testsupport {

// Made on first use under the first caller's name. Never destroyed: tearing
// the application down among the exit-time destructors crashes once input
// devices exist, and Qt's own statics outlive the test and must find it.
inline QApplication& qtTestApp(const char* name)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace testsupport
