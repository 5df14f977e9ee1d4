/*
 * Pairs a line edit with arrows that report clicks but never change the value themselves. A click
 * travels from the button through CUpDown::Click() and deltaPos to the owner's onArrow, and the
 * owner answers with Show(), which updates text and position together. Until it does, further
 * clicks report the same position.
 */
#include "CSpinEdit.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cstdint>

namespace {

constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 80;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType type, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus);
    // Held down, an arrow keeps stepping as the system's up-down control does.
    b->setAutoRepeat(true);
    // A held arrow steps again after 400 ms, then every 80 ms, about 12 times a second.
    b->setAutoRepeatDelay(kRepeatDelayMs);
    b->setAutoRepeatInterval(kRepeatIntervalMs);
    return b;
}

}  // namespace

CUpDown::CUpDown(QWidget* parent)
    : QWidget(parent), m_up(MakeArrow(this, Qt::UpArrow, "up")),
      m_down(MakeArrow(this, Qt::DownArrow, "down"))
{
    connect(m_up, &QToolButton::clicked, this, [this] { Click(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Click(-1); });
}

void CUpDown::SetRange(int lo, int hi)
{
    // The control holds 16-bit values.
    m_lo = std::clamp(lo, int{INT16_MIN}, int{INT16_MAX});
    // Using m_lo as the lower bound keeps the range from inverting, which std::clamp does not
    // allow: SetRange(10, 5) gives 10 to 10.
    m_hi = std::clamp(hi, m_lo, int{INT16_MAX});
    m_pos = std::clamp(m_pos, m_lo, m_hi);
}

void CUpDown::SetPos(int pos)
{
    m_pos = std::clamp(pos, m_lo, m_hi);
}

void CUpDown::Click(int delta)
{
    // Click() can be called directly, so the disabled state is checked here too.
    if (!isEnabled())
        return;
    emit deltaPos(m_pos, delta);
}

void CUpDown::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    m_down->setGeometry(0, h, width(), height() - h);
}

// Both controls are children of the dialog, not of this object, so the dialog's destruction
// deletes them.
CSpinEdit::CSpinEdit(QWidget* parent, int editId, int spinId, const QRect& editRect, const QRect& spinRect)
    : QObject(parent), m_editId(editId), m_edit(new QLineEdit(parent)), m_spin(new CUpDown(parent))
{
    m_edit->setObjectName(QString::number(editId));
    m_edit->setGeometry(editRect);
    m_spin->setObjectName(QString::number(spinId));
    m_spin->setGeometry(spinRect);
    connect(m_spin, &CUpDown::deltaPos, this, [this](int pos, int delta) {
        // Looked up at click time, so the owner may set it later; calling an empty std::function
        // would throw.
        if (onArrow)
            onArrow(pos, delta);
    });
}

void CSpinEdit::SetRange(int lo, int hi)
{
    m_spin->SetRange(lo, hi);
}

void CSpinEdit::Show(int value, const QString& text)
{
    m_edit->setText(text);
    // Sends no deltaPos, so onArrow can call Show() without starting a loop.
    m_spin->SetPos(value);
}

void CSpinEdit::SetEnabled(bool edit, bool spin)
{
    m_edit->setEnabled(edit);
    m_spin->setEnabled(spin);
}

void CSpinEdit::SetVisible(bool visible)
{
    m_edit->setVisible(visible);
    m_spin->setVisible(visible);
}
