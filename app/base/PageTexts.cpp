/*
 * Builds a full set of texts for one profile by starting from a base set and replacing the strings
 * that differ. PageTexts keeps the set of the build's profile from its first call on.
 */
#include "PageTexts.h"

ChannelPageTexts PageTextsOf(const ModelProfile& profile)
{
    // The values follow the field order of ChannelPageTexts. In the balance formats only %1 is a
    // placeholder; the last % is shown, as in "L30%".
    ChannelPageTexts t{{QStringLiteral("关闭"), QStringLiteral("一级"), QStringLiteral("二级"),
                        QStringLiteral("三级"), QStringLiteral("四级"), QStringLiteral("五级")},
                       QStringLiteral("直通"),
                       QStringLiteral("MUTE"),
                       QStringLiteral("L%1%"),
                       QStringLiteral("LR100%"),
                       QStringLiteral("R%1%"),
                       QStringLiteral("LR"),
                       QStringLiteral("L"),
                       QStringLiteral("R")};
    // Profiles are told apart by address, so a copy of one would get the base texts.
    if (&profile == &kProfileOrvane10) {
        t.feedbackItems = QStringList{"CLOSE", "FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH"};
        t.bypassLabel = QStringLiteral("BYPASS");
    } else if (&profile == &kProfileVeltro12) {
        t.muteText = QStringLiteral("静音");
        t.balanceLeft = QStringLiteral("左%1%");
        t.balanceCentre = QStringLiteral("左右100%");
        t.balanceRight = QStringLiteral("右%1%");
        t.balanceWordCentre = QStringLiteral("左右");
        t.balanceWordLeft = QStringLiteral("左");
        t.balanceWordRight = QStringLiteral("右");
    }
    return t;
}

const ChannelPageTexts& PageTexts()
{
    static const ChannelPageTexts texts = PageTextsOf(kCurrentProfile);
    return texts;
}
