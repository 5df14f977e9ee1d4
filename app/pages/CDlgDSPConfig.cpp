/*
 * Builds a modal sheet whose tabs hold empty fixed-size widgets, with the page objects created up
 * front and kept beside them. ShowTab joins the two: it puts a page's window into its holder when
 * one is needed, then activates the page. The constructor calls it for the opening tab, and the
 * tab widget's signal calls it after that.
 */
#include "CDlgDSPConfig.h"

#include "ChannelPages.h"
#include "Sonlink.h"
#include "ModalDialogs.h"
#include "StringTable.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

const std::array<int, CDlgDSPConfig::kPageCount>& CDlgDSPConfig::PageIndexes()
{
    static const std::array<int, kPageCount> order = {PAGE_MIC, PAGE_MUSIC, PAGE_SUB, PAGE_CENTER};
    return order;
}

CDlgDSPConfig::CDlgDSPConfig(const QString& caption, QWidget* parent, int selectPage) : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);
    m_tabs = new QTabWidget(this);
    for (int tab = 0; tab < kPageCount; ++tab) {
        const int index = PageIndexes()[tab];
        // The program's page classes, as objects of the sheet's own.
        m_pages[tab] = MakeTemplatePage(index);
        m_holders[tab] = new QWidget;
        m_holders[tab]->setFixedSize(1000, 700);
        m_tabs->addTab(m_holders[tab], ChannelPageName(index));
    }
    // OK and Cancel only: the pages send every edit at once, so there is
    // nothing to apply, and the sheet has no help.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // An index outside 0..3 falls back to tab 0. Tab 0 is already current by then, so selecting it
    // emits no signal; the opening page is therefore shown by a direct call, and the signal is
    // connected afterwards so that no page is shown twice.
    m_tabs->setCurrentIndex(selectPage >= 0 && selectPage < kPageCount ? selectPage : 0);
    ShowTab(m_tabs->currentIndex());
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDlgDSPConfig::ShowTab);
}

CDlgDSPConfig::~CDlgDSPConfig()
{
    // CENTER, SUB, MUSIC, MIC, then the sheet.
    for (int tab = kPageCount - 1; tab >= 0; --tab)
        m_pages[tab].reset();
}

CChannelPage* CDlgDSPConfig::Page(int tab) const
{
    return tab >= 0 && tab < kPageCount ? m_pages[tab].get() : nullptr;
}

void CDlgDSPConfig::ShowTab(int tab)
{
    CChannelPage* page = Page(tab);
    if (!page)
        return;
    // If the window can't be made, the tab stays empty and the page is not activated.
    if (!page->HasWindow()) {
        if (!page->CreatePage(m_holders[tab]))
            return;
        page->setGeometry(0, 0, 1000, 700);
    }
    page->OnSetActive();
    page->show();
}

int RunDspConfigSheet()
{
    // String ids are spaced 1000 apart per language.
    const QString caption = RcStr(IDS_DSP_CAPTION + 1000 * static_cast<int>(ver_lang));
    CDlgDSPConfig sheet(caption, nullptr, 0);
    return plat::RunModal(sheet);
}
