// Round knob label: dragging with the left button shows the pointer's angle
// around (12, 12) as its text. Part of the program's kit; no window uses it.
#pragma once

#include <QLabel>

class CVxRound : public QLabel {
    Q_OBJECT
public:
    explicit CVxRound(QWidget* parent = nullptr);

    double angle() const { return m_angle; }
    bool tracking() const { return m_tracking != 0; }

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    int m_centre = 12;
    int m_tracking = 0;
    double m_angle = 0.0;
};
