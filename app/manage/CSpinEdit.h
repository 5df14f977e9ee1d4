// A value edit with a pair of up-down arrows beside it. The two are separate
// child windows of their dialog, each with its own id, as the dialogs place
// them; this class makes, places and fills them together.
//
// The arrows keep a position and a range (16-bit, as the unit's values are).
// A click does not move them by itself: it reports the position and the step
// (+1 up, -1 down), and the owner decides the new value and sets it.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

class CUpDown : public QWidget {
    Q_OBJECT
public:
    explicit CUpDown(QWidget* parent = nullptr);

    void SetRange(int lo, int hi);
    int Lower() const { return m_lo; }
    int Upper() const { return m_hi; }
    // Limited to the range.
    void SetPos(int pos);
    int Pos() const { return m_pos; }

    // What a click on the up (+1) or down (-1) arrow does.
    void Click(int delta);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void deltaPos(int pos, int delta);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lo = 0;
    int m_hi = 100;
    int m_pos = 0;
};

class CSpinEdit : public QObject {
    Q_OBJECT
public:
    // Makes the edit (object name editId) and the arrows (spinId) as
    // children of `parent` at the given pixel rectangles.
    CSpinEdit(QWidget* parent, int editId, int spinId, const QRect& editRect, const QRect& spinRect);

    QLineEdit* Edit() const { return m_edit; }
    CUpDown* Spin() const { return m_spin; }
    int EditId() const { return m_editId; }

    // The arrows' range; the position is limited to it.
    void SetRange(int lo, int hi);
    // Shows a value: the edit's text and the arrows' position.
    void Show(int value, const QString& text);
    void SetEnabled(bool edit, bool spin);
    void SetVisible(bool visible);

    // Called on an arrow click with the arrows' position and the step.
    std::function<void(int pos, int delta)> onArrow;

private:
    int m_editId;
    QLineEdit* m_edit;
    CUpDown* m_spin;
};
