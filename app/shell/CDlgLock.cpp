#include "CDlgLock.h"

#include "DialogUnits.h"
#include "PanelCodes.h"
#include "ParamIds.h"
#include "StringTable.h"
#include "TextCodec.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <string>

namespace {

struct Placed {
    int id;
    int x, y, w, h;  // dialog units
};

// Template positions.
constexpr Placed kOuterFrame{IDC_LOCK_OUTER_FRAME, 7, 7, 158, 178};
constexpr Placed kPasswordFrame{IDC_LOCK_PASSWORD_FRAME, 14, 12, 144, 40};
constexpr Placed kPasswordLabel{IDC_LOCK_PASSWORD_LABEL, 20, 24, 130, 8};
constexpr Placed kPasswordEdit{IDC_LOCK_PASSWORD, 20, 35, 60, 12};
constexpr Placed kMicGroup{IDC_LOCK_MIC_GROUP, 14, 58, 70, 98};
constexpr Placed kMusicGroup{IDC_LOCK_MUSIC_GROUP, 90, 58, 68, 98};
constexpr Placed kOkButton{1, 31, 163, 50, 14};
constexpr Placed kCancelButton{2, 90, 163, 50, 14};
constexpr Placed kMarkers[] = {
    {IDC_LOCK_MARK_OK, 31, 63, 50, 14},    {IDC_LOCK_MARK_CANCEL, 90, 63, 50, 14},
    {IDC_LOCK_MARK_FRAME, 7, 7, 158, 84},  {IDC_LOCK_MARK_SMALL, 164, 106, 8, 9},
    {IDC_LOCK_MARK_LARGE, 163, 185, 8, 8},
};

// The mask boxes: id, mask bit, text, place.
struct MaskBox {
    int id;
    int bit;
    int textId;
    int x, y;
};
constexpr int kBoxW = 60;
constexpr int kBoxH = 10;
constexpr MaskBox kMicBoxes[] = {
    {IDC_LOCK_MIC_VOLUME, 0, 1189, 20, 70},  {IDC_LOCK_MIC_PARAMETER, 1, 1190, 20, 83},
    {IDC_LOCK_MIC_PROGRAM, 2, 1191, 20, 96}, {IDC_LOCK_MIC_FEEDBACK, 3, 1192, 20, 109},
    {IDC_LOCK_MIC_EFFECT, 4, 1208, 20, 122},
};
constexpr MaskBox kMusicBoxes[] = {
    {IDC_LOCK_MUSIC_VOLUME, 0, 1194, 96, 70},
    {IDC_LOCK_MUSIC_PARAMETER, 1, 1195, 96, 83},
    {IDC_LOCK_MUSIC_PROGRAM, 2, 1196, 96, 109},
    {IDC_LOCK_MUSIC_PITCH, 3, 1197, 96, 96},
};

// The unit's own automatic lock option lives in bit 7 of the MUSIC mask;
// the dialog never changes it.
constexpr BYTE kMusicAutoLock = vxlock::MUSIC_AUTO_LOCK;

// Where the window opens and its size before it is laid out for its mode.
constexpr QPoint kWindowPos(250, 100);
constexpr QSize kWindowSize(264, 302);

template <typename T>
T* Make(QWidget* parent, const Placed& p)
{
    auto* w = new T(parent);
    w->setObjectName(QString::number(p.id));
    w->setGeometry(DluRect(p.x, p.y, p.w, p.h));
    return w;
}

void WipeString(std::string& s)
{
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
    s.clear();
}

}  // namespace

CDlgLock::CDlgLock(CVxDATA* data, BYTE mode, BYTE micMask, BYTE musicMask, QWidget* parent)
    : QDialog(parent), m_data(data), m_mode(mode), m_micMask(micMask), m_musicMask(musicMask)
{
    setObjectName(QString::number(IDD_DLG_LOCK));
    setModal(true);

    // Frames first, so the controls on them lie above.
    auto* outer = Make<QGroupBox>(this, kOuterFrame);
    (void)outer;
    auto* pwFrame = Make<QGroupBox>(this, kPasswordFrame);
    pwFrame->setTitle(LangStr(IDS_LOCK));
    auto* micGroup = Make<QGroupBox>(this, kMicGroup);
    micGroup->setTitle(LangStr(IDS_MIC));
    auto* musicGroup = Make<QGroupBox>(this, kMusicGroup);
    musicGroup->setTitle(LangStr(IDS_MUSIC));

    auto* label = Make<QLabel>(this, kPasswordLabel);
    label->setText(LangStr(IDS_LOCK_PASSWORD));
    m_edit = Make<QLineEdit>(this, kPasswordEdit);
    m_edit->setMaxLength(kLockPasswordLen);
    // Typed secrets are not shown on screen; the confirmation step is there
    // to catch typing mistakes.
    m_edit->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { OnPasswordChanged(); });

    auto makeBoxes = [this](const auto& table, BYTE mask) {
        for (const MaskBox& b : table) {
            auto* box = new QCheckBox(LangStr(b.textId), this);
            box->setObjectName(QString::number(b.id));
            box->setGeometry(DluRect(b.x, b.y, kBoxW, kBoxH));
            box->setChecked((mask >> b.bit) & 1);
            // A tick goes to the unit at once.
            connect(box, &QCheckBox::clicked, this, [this] { SendLockMask(); });
        }
    };
    makeBoxes(kMicBoxes, m_micMask);
    makeBoxes(kMusicBoxes, m_musicMask);

    auto* ok = Make<QPushButton>(this, kOkButton);
    ok->setText(LangStr(IDS_OK_BUTTON));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgLock::accept);
    auto* cancel = Make<QPushButton>(this, kCancelButton);
    cancel->setText(LangStr(IDS_CANCEL_BUTTON));
    connect(cancel, &QPushButton::clicked, this, &CDlgLock::reject);

    for (const Placed& m : kMarkers) {
        auto* marker = Make<QWidget>(this, m);
        marker->hide();
    }

    move(kWindowPos);
    resize(kWindowSize);
    ArrangeLockLayout();
    m_edit->setFocus();
}

CDlgLock::~CDlgLock()
{
    // Leave no copy of the password behind.
    {
        const QSignalBlocker block(m_edit);
        m_edit->clear();
    }
    volatile char* p = m_password.data();
    for (size_t i = 0; i < m_password.size(); ++i)
        p[i] = 0;
}

QWidget* CDlgLock::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QCheckBox* CDlgLock::Box(int id) const
{
    return qobject_cast<QCheckBox*>(Control(id));
}

void CDlgLock::CopyPassword(LockPassword& out) const
{
    out = m_password;
}

void CDlgLock::OnPasswordChanged()
{
    if (m_rewriting)
        return;
    // The unit takes 7-bit characters: the text goes to its byte form and
    // loses bit 7 of each byte, so only characters 0 to 127 remain.
    std::string bytes = Utf8ToGbk(m_edit->text().toStdString());
    LockPassword pw{};
    const size_t n = std::min<size_t>(bytes.size(), kLockPasswordLen);
    for (size_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(static_cast<unsigned char>(bytes[i]) & 0x7F);
        if (c == 0)
            break;  // the text ends at a byte that became zero
        pw[i] = c;
    }
    WipeString(bytes);
    m_password = pw;
    pw.fill(0);

    const QString cleaned = QString::fromLatin1(m_password.data());
    if (cleaned != m_edit->text()) {
        m_rewriting = true;
        m_edit->setText(cleaned);
        m_edit->setCursorPosition(static_cast<int>(cleaned.size()));
        m_rewriting = false;
    }
}

void CDlgLock::SendLockMask()
{
    if (!m_data)
        return;
    auto collect = [this](const auto& table) {
        BYTE mask = 0;
        for (const MaskBox& b : table) {
            if (QCheckBox* box = Box(b.id); box && box->isChecked())
                mask |= static_cast<BYTE>(1u << b.bit);
        }
        return mask;
    };
    m_data->mic_lockedit = collect(kMicBoxes);
    m_data->music_lockedit =
        static_cast<BYTE>(collect(kMusicBoxes) | (m_data->music_lockedit & kMusicAutoLock));
    m_micMask = m_data->mic_lockedit;
    m_musicMask = m_data->music_lockedit;
    m_data->SendParam(PARAM_LOCK_MASKS, 0);
}

void CDlgLock::ArrangeLockLayout()
{
    // Everything of the template starts hidden; each mode shows its own.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->hide();
    Control(IDC_LOCK_PASSWORD_LABEL)->show();
    Control(IDC_LOCK_PASSWORD)->show();

    auto markerRect = [this](int id) { return Control(id)->geometry(); };
    auto fitTo = [this, &markerRect](int id) {
        const QRect r = markerRect(id);
        resize(r.x() + r.width() + 4, r.y() + r.height() + 4);
    };

    if (m_mode == ModeLock) {
        setWindowTitle(LangStr(IDS_LOCK));
        for (int id : std::initializer_list<int>{IDC_LOCK_PASSWORD_FRAME, IDC_LOCK_MIC_GROUP,
                                                 IDC_LOCK_MUSIC_GROUP, IDC_LOCK_OUTER_FRAME, 1, 2})
            Control(id)->show();
        for (const MaskBox& b : kMicBoxes)
            Control(b.id)->show();
        // The MUSIC program box stays hidden: that bit never changes here.
        for (const MaskBox& b : kMusicBoxes) {
            if (b.id != IDC_LOCK_MUSIC_PROGRAM)
                Control(b.id)->show();
        }
        fitTo(IDC_LOCK_MARK_LARGE);
    } else {
        setWindowTitle(LangStr(m_mode == ModeConfirm ? IDS_LOCK_CONFIRM : IDS_UNLOCK));
        Control(1)->setGeometry(markerRect(IDC_LOCK_MARK_OK));
        Control(2)->setGeometry(markerRect(IDC_LOCK_MARK_CANCEL));
        Control(IDC_LOCK_OUTER_FRAME)->setGeometry(markerRect(IDC_LOCK_MARK_FRAME));
        for (int id : std::initializer_list<int>{IDC_LOCK_OUTER_FRAME, 1, 2})
            Control(id)->show();
        fitTo(IDC_LOCK_MARK_SMALL);
    }
    // The frame lies beneath the controls it surrounds.
    Control(IDC_LOCK_OUTER_FRAME)->lower();
    move(kWindowPos);
}

void CDlgLock::accept()
{
    // Take over what the edit holds now.
    OnPasswordChanged();
    QDialog::accept();
}
