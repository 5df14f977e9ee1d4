/*
 * Maps page indices to dialog ids and names, runs a page's creation and activation, and paints the
 * plain frame used when no maker supplies a page. MakeChannelPage builds the object without a
 * parent; CreatePage later gives it one and runs OnInitDialog, and OnSetActive then counts and
 * redraws at each activation. Index lookups go through ValidIndex, so a bad index yields 0, an
 * empty name or null.
 */
#include "ChannelPageBase.h"

#include <QFont>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

struct PageInfo {
    int dialogId;
    const char* name;
};

// Rows stand in PAGE_ order because the index reads them directly: index 3 gives IDD_PAGE_SUB and
// "SUB".
constexpr PageInfo kPages[PAGE_COUNT] = {
    {IDD_PAGE_MUSIC, "MUSIC"}, {IDD_PAGE_MIC, "MIC"},   {IDD_PAGE_CENTER, "CENTER"},
    {IDD_PAGE_SUB, "SUB"},     {IDD_PAGE_MAIN, "MAIN"},
};

bool ValidIndex(int index)
{
    return index >= 0 && index < PAGE_COUNT;
}

}  // namespace

int ChannelPageDialogId(int index)
{
    return ValidIndex(index) ? kPages[index].dialogId : 0;
}

QString ChannelPageName(int index)
{
    return ValidIndex(index) ? QString::fromLatin1(kPages[index].name) : QString();
}

CChannelPage::CChannelPage(int dialogId) : m_dialogId(dialogId)
{
    setObjectName(QString::number(dialogId));
}

CChannelPage::~CChannelPage() = default;

bool CChannelPage::CreatePage(QWidget* parent)
{
    if (m_created)
        return true;
    if (!parent)
        return false;
    setParent(parent);
    // An explicitly hidden child stays hidden when its parent is shown.
    hide();
    if (!OnInitDialog()) {
        setParent(nullptr);
        return false;
    }
    // Set only after OnInitDialog succeeds, so HasWindow() is still false while it runs.
    m_created = true;
    return true;
}

void CChannelPage::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

bool CChannelPage::OnSetActive()
{
    ++m_activations;
    update();
    return true;
}

CPlainChannelPage::CPlainChannelPage(int index) : CChannelPage(ChannelPageDialogId(index)), m_index(index)
{
    // Qt skips erasing the ground, so paintEvent must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPlainChannelPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(44, 48, 56));
    g.setColorAt(1.0, QColor(20, 22, 26));
    p.fillRect(rect(), g);
    // A recessed plate with the channel's name where the page's controls go.
    const QRect plate(24, 64, 500, 300);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(14, 15, 18));
    p.drawRoundedRect(plate, 6, 6);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(plate.left() + 6, plate.bottom() + 1, plate.right() - 6, plate.bottom() + 1);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(f);
    p.setPen(QColor(64, 168, 232));
    p.drawText(plate, Qt::AlignCenter, ChannelPageName(m_index));
}

std::unique_ptr<CChannelPage> MakeChannelPage(int index, const ChannelPageMaker& make)
{
    if (!ValidIndex(index))
        return nullptr;
    if (make) {
        if (std::unique_ptr<CChannelPage> page = make(index))
            return page;
    }
    return std::make_unique<CPlainChannelPage>(index);
}
