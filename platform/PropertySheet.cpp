#include "PropertySheet.h"

#include "ModalDialogs.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace plat {

PropertyPage::PropertyPage(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) { }

void PropertyPage::Create()
{
    if (m_created)
        return;
    m_created = true;
    OnInitDialog();
    // Controls made while the page was already on screen are not shown by
    // Qt itself; those the page did not hide on purpose appear now.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
}

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), m_startPage(startPage)
{
    setWindowTitle(caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The sheet takes the size of its largest page.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(true);
    m_tabs->setExpanding(false);
    m_stack = new QStackedWidget(this);
    m_stack->setFrameShape(QFrame::StyledPanel);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PropertySheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PropertySheet::reject);
    connect(m_tabs, &QTabBar::currentChanged, this, &PropertySheet::OnTabChanged);
}

PropertySheet::~PropertySheet()
{
    // Pages go with the stack; no hook may run while they are torn down.
    disconnect(m_tabs, nullptr, this, nullptr);
}

void PropertySheet::AddPage(PropertyPage* page)
{
    if (!page)
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
    m_stack->addWidget(page);
    const QSignalBlocker block(m_tabs);
    m_tabs->addTab(page->Title());
}

PropertyPage* PropertySheet::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

bool PropertySheet::SetActivePage(int index)
{
    PropertyPage* next = Page(index);
    if (!next || m_ended)
        return false;
    if (index == m_active)
        return true;
    m_changing = true;
    bool ok = true;
    if (PropertyPage* current = ActivePage(); current && !current->OnKillActive())
        ok = false;
    if (ok) {
        next->Create();
        ok = !m_ended && next->OnSetActive() && !m_ended;
    }
    if (ok) {
        m_active = index;
        m_stack->setCurrentWidget(next);
    }
    if (!m_ended) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(m_active);
    }
    m_changing = false;
    return ok;
}

void PropertySheet::Start()
{
    if (m_active < 0 && !m_ended)
        SetActivePage(m_startPage >= 0 && m_startPage < PageCount() ? m_startPage : 0);
}

void PropertySheet::OnTabChanged(int index)
{
    if (m_changing || index == m_active)
        return;
    SetActivePage(index);
}

void PropertySheet::EndDialog(int result)
{
    m_ended = true;
    m_result = result;
    // While the sheet is being shown the modal loop has not begun: closing
    // now would leave the loop running on a hidden sheet.
    if (!m_showing)
        QDialog::done(result == DlgOk ? QDialog::Accepted : QDialog::Rejected);
}

void PropertySheet::accept()
{
    if (PropertyPage* current = ActivePage(); current && !current->OnKillActive())
        return;
    EndDialog(DlgOk);
}

void PropertySheet::reject()
{
    EndDialog(DlgCancel);
}

void PropertySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_showing = true;
    Start();
    m_showing = false;
    // A page that ended the sheet while it was being shown: end it once the
    // modal loop runs.
    if (m_ended)
        QMetaObject::invokeMethod(
            this, [this] { QDialog::done(m_result == DlgOk ? QDialog::Accepted : QDialog::Rejected); },
            Qt::QueuedConnection);
}

}  // namespace plat
