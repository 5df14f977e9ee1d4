// Every message box of the program goes through ShowMessageBox, so each text,
// caption, icon and button set can be checked, and tests can answer it.
#pragma once

#include <QString>
#include <functional>

class QFont;
class QWidget;

namespace plat {

// Style flags: one button set | one icon.
enum : unsigned {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbButtonMask = 0xF,
    MbIconNone = 0x00,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
    MbIconMask = 0xF0,
};

// Answers.
enum : int {
    IdOk = 1,
    IdCancel = 2,
    IdYes = 6,
    IdNo = 7
};

struct MessageBoxCall {
    QString text;
    QString caption;  // as shown (the application title when none was given)
    unsigned style = 0;
    bool hasOwner = false;
    QString ownerName;  // objectName of the owner window
};

using MessageBoxHook = std::function<int(const MessageBoxCall&)>;

// While a hook is set no window is shown: the hook sees the call and its
// result is the answer. An empty hook restores the real box.
void SetMessageBoxHook(MessageBoxHook hook);

// Caption of boxes shown without one (the application title).
void SetDefaultCaption(const QString& caption);
QString DefaultCaption();

// Width a box needs so its title bar shows `caption` whole.
int MessageBoxMinimumWidth(const QString& caption, const QFont& font);

// Shows a modal box; returns the button pressed (IdOk ...).
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style);

}  // namespace plat
