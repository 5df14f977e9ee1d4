// The three effect-EQ bands of an effect preset as the effect-preset editor
// shows them: band 1 (low) frequency code 0-30, 100 to 400 Hz in 10 Hz steps;
// band 2 (mid) code 0-80, 400 to 970 Hz in 30 Hz steps below code 20, then
// 1000 to 4000 Hz in 50 Hz steps; band 3 (high) code 0-40, 4000 to 8000 Hz in
// 100 Hz steps; gains code 0-12 for -6 to +6 dB.
#pragma once

#include <QString>

namespace effect {

// Highest frequency code of band 1 to 3 (0 for another band).
int EqFreqTop(int band);
inline constexpr int kEqGainTop = 12;

// "%dHz" of a band's frequency code; "%d dB" of a gain code.
QString EqFreqText(int band, int code);
QString EqGainText(int code);

// Typed text back to a code: the text's leading whole number converted by
// the band's steps and limited to the band's range (a number of any size is
// limited, never wrapped).
int EqFreqCode(int band, const QString& typed);
int EqGainCode(const QString& typed);

}  // namespace effect
