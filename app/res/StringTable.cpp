/*
 * Looks up the program's texts by number for one model profile. SonvaraLoadString binds
 * LoadStringOf to kCurrentProfile, while RcStr fetches through the link library's loader and
 * LangStr first shifts the id for the current language. OwnText bypasses the table.
 */
#include "StringTable.h"

#include "ModelProfile.h"
#include "StringLoader.h"
#include "Sonlink.h"
#include "strings/StringEntries.h"

namespace {

// Each area of the program keeps its texts in a file of its own under strings/.
const std::span<const StringEntry>* const kAreas[] = {
    &kShellStrings, &kPageStrings, &kEffectStrings, &kMemoryStrings, &kConfigStrings, &kSystemStrings,
};

}  // namespace

const char* LoadStringOf(const ModelProfile& profile, int id)
{
    // The title and document string come from the profile and are answered before the areas are
    // searched.
    if (id == IDS_APP_TITLE)
        return profile.appTitle;
    if (id == IDS_DOC_STRING)
        return profile.docString;
    for (const std::span<const StringEntry>* area : kAreas) {
        for (const StringEntry& e : *area) {
            if (id == e.id)
                return e.chs ? e.chs : profile.string1118Chs;
            // English ids are not stored: 2202 matches row 1202 and gives "Auto".
            if (id == e.id + IDS_ENGLISH_OFFSET)
                return e.eng;
        }
    }
    return nullptr;
}

std::vector<int> StringIds()
{
    std::vector<int> ids;
    for (const std::span<const StringEntry>* area : kAreas)
        for (const StringEntry& e : *area)
            ids.push_back(e.id);
    return ids;
}

const char* SonvaraLoadString(int id)
{
    return LoadStringOf(kCurrentProfile, id);
}

QString RcStr(int id)
{
    // The loader's buffer is shared: copy at once.
    return QString::fromUtf8(TamloLoadRCStr(id));
}

QString LangStr(int chsId)
{
    // Any language other than LANG_ENG adds 0 and so reads the Chinese text.
    return RcStr(chsId + IDS_ENGLISH_OFFSET * (ver_lang == LANG_ENG ? 1 : 0));
}

QString OwnText(int lang, const char* chs, const char* eng)
{
    return QString::fromUtf8(lang == 1 ? eng : chs);
}
