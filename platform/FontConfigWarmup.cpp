#include "FontConfigWarmup.h"

#ifdef SONVARA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace plat {

FontConfigWarmup::FontConfigWarmup()
{
#ifdef SONVARA_HAVE_FONTCONFIG
    try {
        // Later calls, Qt's own included, find it loaded.
        m_thread = std::thread([] { FcInit(); });
    } catch (...) {
        // No thread: Qt reads the configuration when it first needs it.
    }
#endif
}

FontConfigWarmup::~FontConfigWarmup()
{
    Wait();
}

void FontConfigWarmup::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace plat
