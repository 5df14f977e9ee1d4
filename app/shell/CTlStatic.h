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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> m_label;
};
