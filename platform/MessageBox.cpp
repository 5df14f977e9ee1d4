#include "MessageBox.h"

#include "ModalDialogs.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace plat {

namespace {
MessageBoxHook g_hook;
QString g_defaultCaption;

// Room a title bar takes beside its caption: the window icon, the close,
// minimise and maximise buttons and their margins.
constexpr int kTitleBarExtras = 150;

// A text of more lines than a box can show on screen goes into a scrolling
// area of the same box.
constexpr int kLongTextLines = 25;

int ShowLongText(QWidget* owner, const QString& caption, const QString& text,
                 QMessageBox::StandardButtons buttons)
{
    QDialog box(owner);
    box.setWindowTitle(caption);
    box.setModal(true);
    auto* layout = new QVBoxLayout(&box);
    auto* area = new QPlainTextEdit(text, &box);
    area->setReadOnly(true);
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setMinimumSize(420, 360);
    layout->addWidget(area);
    auto* row = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(buttons)), &box);
    layout->addWidget(row);
    int answer = QMessageBox::NoButton;
    QObject::connect(row, &QDialogButtonBox::clicked, &box, [&](QAbstractButton* b) {
        answer = row->standardButton(b);
        box.accept();
    });
    box.exec();
    return answer;
}
}  // namespace

int MessageBoxMinimumWidth(const QString& caption, const QFont& font)
{
    // Title bars set their caption larger and bolder than the window's text.
    QFont title = font;
    title.setBold(true);
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() * 1.2);
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarExtras;
}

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
    ReleaseInputGrabs();
    int answer;
    if (shown.count(QLatin1Char('\n')) > kLongTextLines) {
        answer = ShowLongText(owner, call.caption, shown, buttons);
    } else {
        QMessageBox box(icon, call.caption, shown, buttons, owner);
        // The box sizes itself to its text; a short text would leave the caption
        // cut in the title bar. A spacer across the box's grid keeps it wide
        // enough for the caption.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            grid->addItem(new QSpacerItem(MessageBoxMinimumWidth(call.caption, box.font()), 0,
                                          QSizePolicy::Minimum, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
        answer = box.exec();
    }
    switch (answer) {
    case QMessageBox::Cancel: return IdCancel;
    case QMessageBox::Yes: return IdYes;
    case QMessageBox::No: return IdNo;
    case QMessageBox::Ok: return IdOk;
    default:
        // Closed with Escape or the window's close button.
        return (style & MbButtonMask) == MbOk ? IdOk : (style & MbButtonMask) == MbYesNo ? IdNo : IdCancel;
    }
}

}  // namespace plat
