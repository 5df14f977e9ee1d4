// Picture button that lets its parent's picture show around its face. Part of
// the program's kit; no window uses it.
#pragma once

#include <QPushButton>

class CVxButton : public QPushButton {
    Q_OBJECT
public:
    explicit CVxButton(QWidget* parent = nullptr);
};
