// What the device settings dialog tests share: a data model as the program
// starts it, the profile in a temporary folder and the English texts for the
// life of the object.
#pragma once

#include "ShellTestSupport.h"

#include "CVxDATA.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "Profile.h"

namespace configtest {

class ConfigEnv {
public:
    ConfigEnv()
    {
        EnsureQtApp();
        plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey),
                                      QString::fromUtf8(kCurrentProfile.appTitle));
        ver_lang = LANG_ENG;
        d.InitData();
        // The one device type of the program's model list.
        d.dev_type = 6;
    }
    ~ConfigEnv() { ver_lang = m_savedLang; }

    TempSettings settings;
    CVxDATA d;

private:
    APPLANG m_savedLang = ver_lang;
};

}  // namespace configtest
