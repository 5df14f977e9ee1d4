// Texts a user must read that do not fit the control showing them, measured
// with the control's own font and style: labels, check and radio boxes,
// buttons, group box titles, edit boxes, every item of a combo box, and the
// cells and headers of lists and tables (whose columns must also fit the list
// without a horizontal scroll bar).
#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace textfit {

struct CutText {
    QString control;  // class and object name
    QString text;
    int need = 0;  // pixels the text takes
    int room = 0;  // pixels the control gives it
    QString Describe() const;
};

// Every cut text of `root` and the children shown with it.
std::vector<CutText> FindCutTexts(QWidget& root);

}  // namespace textfit
