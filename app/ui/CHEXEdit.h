// Edit box for one byte in two hexadecimal digits (the IR and serial code
// pages). Attached to an edit of the host's template, like a subclassed
// window: only hex digits are typed in, at most two, and the field is shown
// again as "%02X" when it loses the focus.
#pragma once

#include <QObject>
#include <QPointer>

#include <QLineEdit>
class QWidget;

class CHEXEdit : public QObject {
    Q_OBJECT
public:
    explicit CHEXEdit(QObject* parent = nullptr);

    // Attaches to the edit with dialog id `id` (its object name) in `dialog`.
    bool SubclassDlgItem(int id, QWidget* dialog);
    void SubclassWindow(QLineEdit* edit);
    QLineEdit* edit() const { return m_edit; }

    // The byte shown after losing the focus: the leading hex digits of the
    // first 9 characters as an unsigned number, "%02X" ("" and "zz" give "00").
    static QString formatHex(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> m_edit;
};
