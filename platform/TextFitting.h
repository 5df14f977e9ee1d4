// Fitting texts into controls whose rectangles are fixed: the control's font
// is made smaller, a pixel at a time, until every text it may show takes no
// more room than the control gives it.
#pragma once

#include <QFont>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace plat {

// The largest font no larger than `font`, in whole pixels down to
// `smallestPx`, in which every one of `texts` takes at most `width` pixels:
// `font` itself when they fit, the smallest when nothing larger does.
QFont FontThatFits(const QFont& font, const QStringList& texts, int width, int smallestPx = 8);

// Pixels a control gives its text, by its style.
int ComboTextRoom(const QComboBox& combo);
int ButtonTextRoom(const QAbstractButton& button);
int EditTextRoom(const QLineEdit& edit);

// Give the control the font in which every one of its texts fits (the
// combo's items; the captions and texts the caller names).
void FitComboFont(QComboBox& combo);
void FitButtonFont(QAbstractButton& button, const QStringList& captions);
void FitEditFont(QLineEdit& edit, const QStringList& texts);

}  // namespace plat
