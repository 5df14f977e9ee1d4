/*
 * Finds a compiled-in profile by its exact, case-sensitive build name and defines the device type
 * variable shared across the program.
 */
#include "ModelProfile.h"

#include <cstring>

short CurFirmType = 0;

const ModelProfile* FindProfile(const char* buildName)
{
    if (!buildName)
        return nullptr;
    for (const ModelProfile* p : kAllProfiles) {
        if (std::strcmp(p->buildName, buildName) == 0)
            return p;
    }
    return nullptr;
}

const char* ModelNameTableOf(const ModelProfile& p, int row)
{
    if (row == 0)
        return p.modelName;
    return "";
}
