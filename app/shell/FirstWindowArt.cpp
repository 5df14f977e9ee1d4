#include "FirstWindowArt.h"

#include "ButtonBarArt.h"
#include "ChannelPageBase.h"
#include "ChannelPageTable.h"
#include "PageArt.h"
#include "ShellArt.h"

std::vector<PaintedAhead::Job> FirstWindowPictures(const ModelProfile& profile, bool english)
{
    const ModelProfile* p = &profile;
    std::vector<PaintedAhead::Job> jobs;
    // The page container shows its first page; its background is by far
    // the largest picture.
    if (const ChannelPageSpec* first = PageSpecOf(PAGE_MUSIC))
        jobs.push_back({p, BackgroundOf(*first, profile, english), PaintPageBitmap});
    // The small ones in the order the window asks for them: the icon, the
    // page's keys as a new document has them (the page art registers once it
    // knows the bypass key), the bar's indicator and buttons, offline and
    // unlocked. The panels' backgrounds are left to where they are asked
    // for: painted here they would stand beside the page's in memory.
    jobs.push_back({p, IDB_APP_ICON, PaintShellBitmap});
    for (int id : {IDB_BYPASS_ON, IDB_FEEDBACK_LAMP, IDB_SET0DB_UP, IDB_LIMITER_OFF, IDB_BYPASS_OFF})
        jobs.push_back({p, id, PaintPageBitmap});
    jobs.push_back({p, IDB_BAR_INDICATOR, PaintShellBitmap});
    const int lang = english ? 1 : 0;
    for (BarButton b : {BarButton::Connect, BarButton::Device, BarButton::System, BarButton::Rs232,
                        BarButton::Lock, BarButton::Memory, BarButton::About}) {
        const ButtonPictures pictures = BarButtonPictures(b, lang, b == BarButton::Lock);
        jobs.push_back({p, pictures.up, PaintShellBitmap});
        jobs.push_back({p, pictures.down, PaintShellBitmap});
    }
    return jobs;
}
