// The channel pages' built-in texts in each model profile: the feedback
// levels, the bypass label, the mute text and the music page's balance. The
// device settings dialog shows the same mute text.
#pragma once

#include "ModelProfile.h"

#include <QString>
#include <QStringList>

// Built-in texts of the channel pages in one model profile.
struct ChannelPageTexts {
    QStringList feedbackItems;
    QString bypassLabel;
    QString muteText;
    // The music page's balance: formats left of, at and right of the centre,
    // and the words read back on Enter (centre, left, right).
    QString balanceLeft;
    QString balanceCentre;
    QString balanceRight;
    QString balanceWordCentre;
    QString balanceWordLeft;
    QString balanceWordRight;
};

ChannelPageTexts PageTextsOf(const ModelProfile& profile);
const ChannelPageTexts& PageTexts();  // of the build's profile
