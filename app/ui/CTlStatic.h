// Label drawn over the skinned channel pages: it takes the colour its parent
// paints under its upper left corner (pixel (1, 1)), fills itself with that
// one colour and writes its text on it in the window-text colour.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

#include <QLabel>
class QWidget;

class CTlStatic : public QObject {
    Q_OBJECT
public:
    explicit CTlStatic(QObject* parent = nullptr);

    bool SubclassDlgItem(int id, QWidget* dialog);
    void SubclassWindow(QLabel* label);
    QLabel* label() const { return m_label; }

    // What the parent paints at the label's pixel (1, 1); the parent's window
    // colour when the label has no parent.
    QColor backgroundUnderLabel() const;

    // The parent's picture may have changed where the label does not overlap
    // the repainted part: the label takes its colour again, soon after, and
    // repaints when it differs. Safe to call from the parent's paint event.
    void GroundChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchParent();
    // Takes the colour under the label into m_ground. The parent paints for
    // that: paint events meanwhile belong to the probe, for every label.
    void TakeGround();
    void PaintLabel();

    QPointer<QLabel> m_label;
    QPointer<QWidget> m_parent;
    // The colour under the label, kept between paints: taking it paints the
    // parent, which must not ask for another paint of the label.
    QColor m_ground;
    bool m_groundKnown = false;
    bool m_checkPending = false;
};
