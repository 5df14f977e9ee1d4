// A masked edit for the system-manager passwords: it takes printable ASCII
// characters only, at most four, and keeps them in its own small buffer
// rather than in the edit's text (which only ever holds mask characters), so
// that every copy can be wiped.
#pragma once

#include <QLineEdit>
#include <array>

inline constexpr int kPasswordLen = 4;
// A password with its terminating zero.
using PasswordBytes = std::array<char, kPasswordLen + 1>;

// Erases a buffer so the compiler cannot drop the stores.
void WipeBytes(void* p, std::size_t n);

class PasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordEdit(QWidget* parent = nullptr);
    ~PasswordEdit() override;

    // The characters typed (NUL after the last).
    const PasswordBytes& Bytes() const { return m_bytes; }
    int Length() const;
    // Forgets what was typed.
    void Wipe();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Append(const QString& text);
    void ShowMask();

    PasswordBytes m_bytes{};
};
