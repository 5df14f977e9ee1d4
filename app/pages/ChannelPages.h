// The channel pages this program builds, and the page that stands in for one
// whose own class is not built yet: the template of its table row alone, with
// its tab bar, band editor, graph, feedback and bypass, so every page can be
// reached and its equaliser edited.
#pragma once

#include "ChannelPageTemplate.h"

class CTemplateChannelPage : public CChannelPageTemplate {
    Q_OBJECT
public:
    explicit CTemplateChannelPage(int index, const ModelProfile& profile = kCurrentProfile);
};

// The page of container index `index` (PAGE_MUSIC ... PAGE_MAIN) in
// `profile`; null for any other index.
std::unique_ptr<CChannelPageTemplate> MakeTemplatePage(int index,
                                                       const ModelProfile& profile = kCurrentProfile);

// The maker of the program's channel pages (for the page container).
std::unique_ptr<CChannelPage> MakeProgramPage(int index);
