#include "MessageBox.h"

#include <QMessageBox>
#include <QWidget>

namespace plat {

namespace {
MessageBoxHook g_hook;
QString g_defaultCaption;
}  // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_hook = std::move(hook);
}

void SetDefaultCaption(const QString& caption)
{
    g_defaultCaption = caption;
}

QString DefaultCaption()
{
    return g_defaultCaption;
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style)
{
    MessageBoxCall call;
    call.text = text;
    call.caption = caption.isEmpty() ? g_defaultCaption : caption;
    call.style = style;
    call.hasOwner = owner != nullptr;
    call.ownerName = owner ? owner->objectName() : QString();
    if (g_hook)
        return g_hook(call);

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & MbIconMask) {
    case MbIconError: icon = QMessageBox::Critical; break;
    case MbIconQuestion: icon = QMessageBox::Question; break;
    case MbIconWarning: icon = QMessageBox::Warning; break;
    case MbIconInformation: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (style & MbButtonMask) {
    case MbOkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MbYesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MbYesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    default: break;
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, call.caption, shown, buttons, owner);
    switch (box.exec()) {
    case QMessageBox::Cancel: return IdCancel;
    case QMessageBox::Yes: return IdYes;
    case QMessageBox::No: return IdNo;
    case QMessageBox::Ok: return IdOk;
    default:
        // Closed with Escape or the window's close button.
        return (style & MbButtonMask) == MbOk ? IdOk
               : (style & MbButtonMask) == MbYesNo ? IdNo
                                                    : IdCancel;
    }
}

}  // namespace plat
