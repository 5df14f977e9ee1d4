/*
 * Builds the channel pages, choosing the concrete class from the container index and handing
 * ownership to the caller.
 */
#include "ChannelPages.h"

#include "CDlg1701Center.h"
#include "CDlg1701MAIN.h"
#include "CDlg1701MIC.h"
#include "CDlg1701MUSIC.h"
#include "CDlg1701Sub.h"

// `index` must have a table row: the looked-up pointer is dereferenced before the base is
// constructed.
CTemplateChannelPage::CTemplateChannelPage(int index, const ModelProfile& profile)
    : CChannelPageTemplate(*PageSpecOf(index), profile)
{ }

std::unique_ptr<CChannelPageTemplate> MakeTemplatePage(int index, const ModelProfile& profile)
{
    switch (index) {
    case PAGE_MUSIC: return std::make_unique<CDlg1701MUSIC>(profile);
    case PAGE_MIC: return std::make_unique<CDlg1701MIC>(profile);
    case PAGE_CENTER: return std::make_unique<CDlg1701Center>(profile);
    case PAGE_SUB: return std::make_unique<CDlg1701Sub>(profile);
    case PAGE_MAIN: return std::make_unique<CDlg1701MAIN>(profile);
    default: return nullptr;
    }
}

std::unique_ptr<CChannelPage> MakeProgramPage(int index)
{
    // Uses the default profile, `kCurrentProfile`; an unknown index comes back as null here too.
    return MakeTemplatePage(index);
}
