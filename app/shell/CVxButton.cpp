#include "CVxButton.h"

CVxButton::CVxButton(QWidget* parent) : QPushButton(parent)
{
    // No background of its own: the parent shows through.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFlat(true);
}
