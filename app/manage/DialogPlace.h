// Placing a new control of a dialog template by its id and its rectangle in
// dialog units.
#pragma once

#include "DialogUnits.h"

#include <QString>
#include <QWidget>

// A control of type T on `parent` named after its id (no name for id < 0,
// a template's unnamed statics).
template <typename T>
T* PlaceControl(QWidget* parent, int id, int x, int y, int w, int h)
{
    auto* c = new T(parent);
    if (id >= 0)
        c->setObjectName(QString::number(id));
    c->setGeometry(DluRect(x, y, w, h));
    return c;
}
