// The desktop's input methods, for the device settings dialog's input-method
// list: asked of the input-method framework that runs (fcitx5 on the session
// bus, else IBus on its own bus) over D-Bus. Nothing here reaches the unit,
// files or the profile.
#pragma once

#include <QString>
#include <QVector>

struct InputMethodRow {
    QString id;    // the framework's name of the method; empty without a framework
    QString text;  // what the list shows
};

class InputMethodList {
public:
    enum class Framework {
        None,
        Fcitx5,
        IBus
    };

    // At most this many rows, as the dialog has always listed.
    static constexpr int kMaxRows = 20;

    // Asks the running framework. Plain keyboard layouts show `layoutText`.
    // With no framework the list holds one row, the keyboard, selected.
    static InputMethodList Query(const QString& layoutText);

    Framework Source() const { return m_framework; }
    const QVector<InputMethodRow>& Rows() const { return m_rows; }
    // The framework's current method, or -1 when it is not in the list.
    int CurrentRow() const { return m_current; }

    // Makes row `row` the framework's current method; false when there is no
    // framework, no such row, or the framework did not take it.
    bool Activate(int row) const;

private:
    Framework m_framework = Framework::None;
    QString m_busAddress;
    QVector<InputMethodRow> m_rows;
    int m_current = -1;
};
