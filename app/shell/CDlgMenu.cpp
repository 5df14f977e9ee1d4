#include "CDlgMenu.h"

#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "Sonlink.h"
#include "ModelProfile.h"
#include "ResourceBitmaps.h"

#include <QLabel>
#include <QPainter>
#include <utility>

namespace {

constexpr BarButton kAllButtons[] = {BarButton::Connect, BarButton::Device, BarButton::System,
                                     BarButton::Rs232,   BarButton::Lock,   BarButton::Memory,
                                     BarButton::About};

// Left edge of each button; all are 65 x 29 at y 25.
struct Place {
    BarButton button;
    int x;
};
constexpr Place kPlaces[] = {
    {BarButton::Connect, 175}, {BarButton::Device, 240}, {BarButton::Memory, 305}, {BarButton::System, 370},
    {BarButton::Rs232, 435},   {BarButton::Lock, 500},   {BarButton::About, 565},
};
constexpr int kButtonY = 25;
constexpr QSize kButtonSize(65, 29);
constexpr QRect kStatusRect(718, 13, 96, 20);
constexpr QRect kIndicatorRect(20, 0, 44, 45);
constexpr QSize kBackgroundSize(945, 362);
const QColor kStatusColour(235, 104, 24);

int IndexOf(BarButton b)
{
    return static_cast<int>(b);
}

// Connection and lock state as the data model holds them; without a document
// the bar shows offline and unlocked.
bool IsConnected()
{
    const CVxMICDoc* doc = GetDoc();
    return doc && doc->m_data.connected;
}

bool IsUnlocked()
{
    const CVxMICDoc* doc = GetDoc();
    return !doc || doc->m_data.unlocked;
}

int Language()
{
    return ver_lang == LANG_ENG ? 1 : 0;
}

}  // namespace

CPictureButton::CPictureButton(int id, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QString::number(id));
    setFocusPolicy(Qt::NoFocus);
}

void CPictureButton::SetPictures(ButtonPictures pictures)
{
    m_ids = pictures;
    m_up = plat::LoadBitmap(pictures.up);
    m_down = plat::LoadBitmap(pictures.down);
    update();
}

QPixmap CPictureButton::CurrentPicture() const
{
    return isDown() ? m_down : m_up;
}

void CPictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap pm = CurrentPicture();
    if (!pm.isNull())
        p.drawPixmap(0, 0, pm);
    else
        p.fillRect(rect(), Qt::black);
}

CDlgMenu::CDlgMenu(CVxMICView* view) : QWidget(view), m_view(view)
{
    setObjectName(QString::number(IDD_DLG_MENU));
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_indicator = new QLabel(this);
    m_indicator->setObjectName(QString::number(IDC_BAR_INDICATOR));
    m_indicator->setPixmap(plat::LoadBitmap(IDB_BAR_INDICATOR));
    m_indicator->setGeometry(kIndicatorRect);

    m_status = new QLabel(this);
    m_status->setObjectName(QString::number(IDC_BAR_STATUS));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setAutoFillBackground(true);
    QPalette pal = m_status->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, kStatusColour);
    m_status->setPalette(pal);
    m_status->setGeometry(kStatusRect);

    for (const Place& pl : kPlaces) {
        auto* b = new CPictureButton(BarButtonId(pl.button), this);
        b->setGeometry(QRect(QPoint(pl.x, kButtonY), kButtonSize));
        m_buttons[IndexOf(pl.button)] = b;
    }
    // Until the view's first UpdateConnectState: Connect and Lock by their
    // state in Chinese, the others in the language of the run.
    for (BarButton b : kAllButtons) {
        int lang = Language();
        bool on = false;
        if (b == BarButton::Connect) {
            lang = 0;
            on = IsConnected();
        } else if (b == BarButton::Lock) {
            lang = 0;
            on = IsUnlocked();
        }
        Button(b)->SetPictures(BarButtonPictures(b, lang, on));
    }

    connect(Button(BarButton::Connect), &QAbstractButton::clicked, this, &CDlgMenu::OnConnectClicked);
    // Each other button runs its one command.
    const std::pair<BarButton, ShellCommand> commands[] = {
        {BarButton::Device, ShellCommand::DeviceSettings}, {BarButton::System, ShellCommand::SystemConfig},
        {BarButton::Rs232, ShellCommand::Rs232Setup},      {BarButton::Lock, ShellCommand::ToggleLock},
        {BarButton::Memory, ShellCommand::MemoryManager},  {BarButton::About, ShellCommand::About},
    };
    for (const auto& [button, command] : commands) {
        connect(Button(button), &QAbstractButton::clicked, this, [this, command = command] {
            if (m_view)
                m_view->Run(command);
        });
    }
}

CDlgMenu::~CDlgMenu() = default;

CPictureButton* CDlgMenu::Button(BarButton b) const
{
    return m_buttons[IndexOf(b)];
}

QString CDlgMenu::ConnectingText()
{
    return QString::fromUtf8(kCurrentProfile.connectingText);
}

QString CDlgMenu::OnlineText()
{
    return QString::fromUtf8(kCurrentProfile.onlineText);
}

QString CDlgMenu::OfflineText()
{
    return QString::fromUtf8(kCurrentProfile.offlineText);
}

void CDlgMenu::UpdateConnectState()
{
    const bool online = IsConnected();
    if (online) {
        m_indicator->setGeometry(kIndicatorRect);
        m_indicator->show();
        m_status->setText(OnlineText());
    } else {
        m_indicator->hide();
        m_status->setText(OfflineText());
    }
    const int lang = Language();
    Button(BarButton::Connect)->SetPictures(BarButtonPictures(BarButton::Connect, lang, online));
    Button(BarButton::Lock)->SetPictures(BarButtonPictures(BarButton::Lock, lang, IsUnlocked()));
    for (BarButton b :
         {BarButton::Device, BarButton::System, BarButton::Memory, BarButton::Rs232, BarButton::About})
        Button(b)->SetPictures(BarButtonPictures(b, lang, false));
}

void CDlgMenu::CutBackground()
{
    // Cut when the size is known, before the first paint: the whole picture
    // is painted once and not kept.
    const QRect shown = QRect(QPoint(0, 0), kBackgroundSize).intersected(rect());
    if (m_back.isNull() || m_back.size() != shown.size())
        m_back = plat::CutBitmap(IDB_BAR_BACKGROUND, shown);
}

void CDlgMenu::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    CutBackground();
}

void CDlgMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_back.isNull())
        CutBackground();
    if (m_back.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(0, 0, m_back);
}

void CDlgMenu::OnConnectClicked()
{
    if (!IsConnected()) {
        // The flow blocks the UI thread: paint the text before it starts.
        m_status->setText(ConnectingText());
        m_status->repaint();
    }
    if (m_view)
        m_view->ToggleConnect();
}
