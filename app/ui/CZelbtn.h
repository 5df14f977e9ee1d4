// Owner-drawn rounded push button (the crossover buttons of the Sub page):
// a dark rounded face on a grey-blue ground, white caption that moves one
// pixel right and down while the button is held down.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <QAbstractButton>
class QWidget;

class CZelbtn : public QObject {
    Q_OBJECT
public:
    explicit CZelbtn(QObject* parent = nullptr);

    bool SubclassDlgItem(int id, QWidget* dialog);
    void SubclassWindow(QAbstractButton* button);
    QAbstractButton* button() const { return m_button; }

    // The face of a button of `size` with `caption`, pressed or not.
    static QImage drawFace(QSize size, const QString& caption, const QFont& font, bool pressed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QAbstractButton> m_button;
};
