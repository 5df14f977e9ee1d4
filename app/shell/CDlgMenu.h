// The button bar (dialog 324): the row of picture buttons along the top of the
// main window, the online indicator and the connection status text. It is the
// only way to connect and disconnect, lock and unlock, and to open the device
// settings, the memory manager, the system sheet, the serial-port dialog and
// the About box.
#pragma once

#include "ButtonBarArt.h"
#include "ShellParts.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

class QLabel;
class CVxMICView;

enum : int {
    IDD_DLG_MENU = 324
};

// Picture button: an up image and a pressed image, no focus or disabled image.
class CPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CPictureButton(int id, QWidget* parent);
    // Loads the two pictures by resource id.
    void SetPictures(ButtonPictures pictures);
    ButtonPictures Pictures() const { return m_ids; }
    // The picture drawn in the current state.
    QPixmap CurrentPicture() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ButtonPictures m_ids{0, 0};
    QPixmap m_up;
    QPixmap m_down;
};

class CDlgMenu : public QWidget, public ButtonBarPart {
    Q_OBJECT
public:
    // The bar of `view` (also its parent), whose commands the buttons run;
    // a bar without a view runs none.
    explicit CDlgMenu(CVxMICView* view = nullptr);
    ~CDlgMenu() override;

    QWidget* Widget() override { return this; }

    // Brings the indicator, the status text and all seven button pictures up
    // to date with the connection state, the lock state and the language.
    void UpdateConnectState() override;

    CPictureButton* Button(BarButton b) const;
    QLabel* Indicator() const { return m_indicator; }
    QLabel* StatusText() const { return m_status; }

    // The built-in texts of the status line in the build's language.
    static QString ConnectingText();
    static QString OnlineText();
    static QString OfflineText();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CutBackground();
    void OnConnectClicked();

    CVxMICView* m_view;
    CPictureButton* m_buttons[7] = {};
    QLabel* m_indicator;
    QLabel* m_status;
    // The part of the background picture the bar shows (the picture is far
    // taller than the bar).
    QPixmap m_back;
};
